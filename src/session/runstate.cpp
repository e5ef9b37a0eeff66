/*
 * Defines the run-wide switches with their starting values, and resets them together with every
 * other piece of session state.
 */
#include "session/runstate.h"

#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/mainsession.h"
#include "session/statistics.h"

bool gbolIniPathLocked = false;
bool gbolNoUser = false;
bool gbolQuiet = false;
bool gbolSwapQuotes = true;
bool gbolReconnectPending = false;
bool gbolEnablingPassword = false;
QString gstrNameSortField;

void resetRunState() {
    gobjDBAdmin = {};
    gobjMyPreferences = {};
    gbolIniPathLocked = false;
    gbolNoUser = false;
    gbolQuiet = false;
    // Unlike the other switches, this one resets to true.
    gbolSwapQuotes = true;
    gbolReconnectPending = false;
    gbolEnablingPassword = false;
    gstrNameSortField.clear();
    resetStatistics();
    glngRefreshCount = 0;
    resetMainSession();
    // Runs last, so the changed signals it emits reach listeners after the settings are already
    // cleared.
    mainMenus().reset();
}
