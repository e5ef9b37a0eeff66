/*
 * Loads the profile, shows the splash when one exists, puts the main window into its start-up mode
 * and only then makes the first database connection. A profile that failed to load skips the
 * connect and only tears the connection down. The tray start hides the window and leaves a tray
 * icon whose click restores it.
 */
#include "mainwindow/widgets/mainwindowload.h"

#include "mainwindow/dbsession.h"
#include "mainwindow/widgets/frmMain.h"
#include "mainwindow/widgets/programstart.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "startup/profile.h"
#include "startup/startupports.h"
#include "startup/widgets/frmSplash.h"
#include "toolkit/widgets/rainbow.h"

#include <QIcon>
#include <QSystemTrayIcon>

namespace {

// The stored start-up mode values; any other value, zero included, falls to the normal show.
constexpr qint32 kMinimised = 1;
constexpr qint32 kMaximised = 2;

// With no profile, no connect is tried; a failed connect shows its box only while mbStartupDBError
// is set, and both paths end with the connection terminated.
void connectAtStart(bool profileLoaded) {
    if (!profileLoaded) {
        programControl().terminateDBConnection();
        return;
    }
    if (establishDBConnection())
        return;
    if (gobjMyPreferences.mbStartupDBError)
        msgBox(QStringLiteral("Error: Could not establish database connection."), BoxButtons::OK, BoxIcon::Critical);
    programControl().terminateDBConnection();
}

// The tray icon of a start in the tray; a click brings the window back.
void showInTray(frmMain& window) {
    // The icon is a child of the window, so Qt deletes it along with the window.
    auto* tray = new QSystemTrayIcon(QIcon(rainbowPicture()), &window);
    tray->setObjectName(QStringLiteral("SysTrayIcon"));
    tray->setToolTip(window.windowTitle());
    QObject::connect(tray, &QSystemTrayIcon::activated, &window, [&window] { restoreWindow(&window); });
    tray->show();
    window.hide();
}

void showInStartupMode(frmMain& window) {
    switch (gobjMyPreferences.intStartupMode) {
    case kMinimised:
        window.showMinimized();
        // Hidden only where a tray icon can bring it back.
        if (gobjMyPreferences.mbSystemTray && QSystemTrayIcon::isSystemTrayAvailable())
            showInTray(window);
        break;
    case kMaximised:
        window.showMaximized();
        break;
    default:
        window.showNormal();
    }
}

} // namespace

void loadMainWindow(frmMain& window) {
    const bool profileLoaded = loadProfile(true);
    if (gfrmSplash)
        gfrmSplash->displaySplash();
    showInStartupMode(window);
    connectAtStart(profileLoaded);
}
