#pragma once

#include <QString>

// This workstation's and current user's preferences; filled by the profile load, the login and the
// preferences dialog. A plain property bag: limits are applied by the loads, not here.
struct classMyPreferences {
    bool mbEnableDebug = false;
};

extern classMyPreferences gobjMyPreferences;
