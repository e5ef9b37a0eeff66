/*
 * Keeps the installed shell in a Port whose fallback is a MainWindowShell with do-nothing methods.
 */
#include "mainwindow/mainwindowshell.h"

#include "platform/port.h"

namespace {

MainWindowShell g_none;
Port<MainWindowShell> g_shell{g_none};

} // namespace

MainWindowShell* setMainWindowShell(MainWindowShell* shell) {
    return g_shell.install(shell);
}

MainWindowShell& mainWindowShell() {
    return g_shell.get();
}
