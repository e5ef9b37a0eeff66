#pragma once

#include <QtGlobal>

// Closing the main window and the program.

// Why the main window is closing.
enum class UnloadMode : qint32 {
    User = 0,        // the close box or the system menu
    Program = 1,     // the Exit commands
    SessionEnd = 2,  // the desktop session ends
    TaskManager = 3, // and any other cause
};

// The activity-log code of the AutoLog OUT entry of a close: 18 for the user's close and the Exit commands, 19
// when the session ends, 17 for any other cause.
qint32 autoLogOutCode(UnloadMode mode);

// The main window is about to close. A close by the user while "Keep In System Tray" is checked only puts the
// window out of the way (false: the close is cancelled; nothing is logged or saved). Otherwise (true) the user is
// set "OUT" with the AutoLog entry (while the AutoLog preference is on, online, the user not on vacation and the
// AutoLog not bypassed), the tray icon goes and the window layout is saved.
bool queryUnload(UnloadMode mode);

// From now until closedForGood, an exit of the process that passes the main window's close by (exit() from a
// library, such as the display's when the display is lost, or a second signal) still runs the closing steps that
// need no window: the AutoLog OUT of a close for another cause once an AutoLog IN was stored and no close got past
// its own AutoLog step since; the accepted datagrams written out and the connection closed. No box shows meanwhile.
// Call it at the start and again once the run is built: the latest call runs first at the exit, before whatever was
// made after the earlier calls is destroyed. The first call since closedForGood begins a run: nobody is logged in
// yet.
void closeAtExit();
// The AutoLog IN of this run's user was stored: from now on an exit logs them out.
void autoLogInStored();
// The run ended through its own steps: an exit has nothing left to do.
void closedForGood();

// The main window is gone: its timers stop, every other window closes, the connection and the shared recordsets
// are released. The token is not released here.
void unloadMainWindow();

// The Exit commands: the token released when this client holds it, then the main window closed by the program;
// the bypass variant skips the AutoLog entry.
void mnuExit_Click();
void mnuExitBypass_Click();
