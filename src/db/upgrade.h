#pragma once

#include <QString>

// Version texts are three decimal numbers joined by "." ("2.0.2"); both chains below move a version along the
// known releases, at most 50 steps.

// 1 when strVersion1 is higher, -1 when lower, 0 when all three numbers are equal or a text cannot be read.
// A missing or empty number counts as -1, so "2.0" is lower than "2.0.0".
qint32 compareVersions(const QString& strVersion1, const QString& strVersion2);

// The client version to use for a stored one: the running version when the stored one is the same or
// higher; otherwise the stored one moved along the chain.
QString clientVersionAlongChain(const QString& strVersion);

// Brings the shared database from strDBVersion up to the schema version after the user agreed, and gives
// the version it has afterwards; strDBVersion when nothing was done, the user said No, or a step failed.
// The question is asked only when the chain can reach the schema version, and never while an earlier call
// is still asking or upgrading (the refresh timer may call again from inside the question).
QString upgradeDatabase(const QString& strDBVersion, const QString& strPath);

// The schema steps on the shared connection. The 2.0.1 step's new columns and version row are one
// transaction; the 2.0.2 step is one version row update in a transaction. True when committed.
bool upgradeDatabaseTo201(const QString& strPath);
bool upgradeDatabaseTo202();
