/*
 * Applies the Settings menu rule to the current state, then forces the activity log on when
 * mbForceLogFile is set; a failed menu rule skips the log step.
 */
#include "startup/featureswitches.h"

#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "startup/menurules.h"

bool applyFeatureSwitches() {
    if (!applyMenuRule(MenuRule::Settings, currentMenuRuleState(false)))
        return false;
    if (gobjDBAdmin.mbForceLogFile)
        gobjMyPreferences.mbGenLog = true;
    return true;
}
