#pragma once

#include <QtGlobal>
#include <functional>

// What the settings load and the application of the preferences call in parts of the program that wire
// themselves in at start. Each has a default for a run without them.

// Resolves and logs in the current user at the end of each settings load; its result is the load's result.
// Until the login is wired it reports success.
extern std::function<bool()> gfnLoginDefaultUser;

// Sets the refresh timer from the refresh preference (frmMain.CalcRefresh). Does nothing until wired.
extern std::function<void()> gfnCalcRefresh;
