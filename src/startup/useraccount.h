#pragma once

#include <QtGlobal>

// Copies the user's own values (AutoDelete on, age and frequency, last run, password option, e-mail address)
// from the user's row in group "All" of grsUsersByGroup into gobjMyPreferences: first every one to its field's
// default, then each stored value (Null gives the field's fallback) on its own, a value that cannot be read
// keeping the default. False, changing nothing, when the user has no row or the look-up fails.
bool loadUserAccountPreferences(qint32 lngUserID);
