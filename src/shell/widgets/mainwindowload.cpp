/*
 * Runs the main window's load in a fixed order. The window becomes the logic's shell and gets its
 * notification socket, then the profile loads. Unless a system close came meanwhile, it then does
 * the splash, the screen size, the start-up state, the first connect, the load's menu rule and the
 * tray icon. Last, the window shows and the refresh timer starts.
 */
#include "shell/widgets/mainwindowload.h"

#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/refreshcycle.h"
#include "net/notificationsocket.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/systemclose.h"
#include "startup/menurules.h"
#include "startup/profile.h"
#include "startup/registryvalues.h"
#include "startup/widgets/frmSplash.h"
#include "toolkit/widgets/screenplace.h"

#include <QTimer>

namespace {

constexpr qint32 kMinimised = 1;
constexpr qint32 kMaximised = 2;

// Without a loaded profile no connect is tried and the connection is ended. A failed connect also
// ends it, with the error box only while mbStartupDBError is set.
void connectAtStart(bool profileLoaded) {
    if (!profileLoaded) {
        terminateDBConnection();
        return;
    }
    if (establishDBConnection())
        return;
    if (gobjMyPreferences.mbStartupDBError)
        msgBox(QStringLiteral("Error: Could not establish database connection."), BoxButtons::OK, BoxIcon::Critical);
    terminateDBConnection();
}

// intStartupMode 1 gives minimised and 2 maximised; any other value gives the normal state.
Qt::WindowState startupState() {
    switch (gobjMyPreferences.intStartupMode) {
    case kMinimised:
        return Qt::WindowMinimized;
    case kMaximised:
        return Qt::WindowMaximized;
    default:
        return Qt::WindowNoState;
    }
}

} // namespace

bool loadMainWindow(frmMain& window) {
    setMainWindowShell(&window);
    attachNotificationSocket(window.winsockUDPSendReceive());
    const bool profileLoaded = loadProfile(true);
    // Asked to end meanwhile: nothing more of the start shows or connects.
    if (systemCloseRequested())
        return false;
    if (gfrmSplash)
        gfrmSplash->displaySplash();
    sizeForScreen(window);
    window.setStartupState(startupState());
    connectAtStart(profileLoaded);
    applyMenuRule(MenuRule::WindowLoad, currentMenuRuleState(false));
    if (gobjMyPreferences.mbSystemTray)
        addToSystemTray();
    // Only a minimised start with the tray preference on asks for the tray. Mode 2 with the tray
    // on still shows maximised.
    window.showLoaded(gobjMyPreferences.mbSystemTray && gobjMyPreferences.intStartupMode == kMinimised);
    tmrRefreshData().start();
    return true;
}
