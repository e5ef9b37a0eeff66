#pragma once

#include <QString>

// The client version to use for a stored one (clientVersionAlongChain), written to the per-user value when it
// differs from the stored one.
QString upgradeClientVersion(const QString& strVersion);
