#pragma once

#include <QString>

// Installs a database's UserProfileString: it becomes the default and fallback of A1 and the value of
// classDBAdmin.strDefaultUserProfile, and each applied position's value becomes the default and fallback of
// its field. True when every step ran.
bool applyDefaultUserProfile(const QString& strProfile);
