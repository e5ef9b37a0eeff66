/*
 * Holds the installed StartupWindows and ProgramControl in Port objects that start out pointing at
 * file-local fallback instances, so startupWindows() and programControl() have an object to return
 * before anything is installed. setStartupWindows and setProgramControl pass the new object to
 * Port::install and return what it returns.
 */
#include "startup/startupports.h"

#include "db/dbconnection.h"
#include "platform/port.h"

#include <cstdlib>

namespace {

StartupWindows g_noWindows;
Port<StartupWindows> g_windows{g_noWindows};

ProgramControl g_standalone;
Port<ProgramControl> g_control{g_standalone};

} // namespace

QString StartupWindows::setDefaultUser(bool) {
    return {};
}

bool StartupWindows::modifyPassword(qint32) {
    return false;
}

StartupWindows* setStartupWindows(StartupWindows* windows) {
    return g_windows.install(windows);
}

StartupWindows& startupWindows() {
    return g_windows.get();
}

void ProgramControl::terminateDBConnection() {
    disconnectSharedDatabase();
}

void ProgramControl::endProgram() {
    std::exit(0);
}

ProgramControl* setProgramControl(ProgramControl* control) {
    return g_control.install(control);
}

ProgramControl& programControl() {
    return g_control.get();
}
