/*
 * Gives both hooks do-nothing defaults, so calling them before anything is wired in works.
 */
#include "startup/settingshooks.h"

std::function<bool()> gfnLoginDefaultUser = [] { return true; };
std::function<void()> gfnCalcRefresh = [] {};
