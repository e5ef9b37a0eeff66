#include "mainwindow/closing.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/maintimers.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/neighbours.h"
#include "net/receiveNotification.h"
#include "net/token.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/mainsession.h"
#include "util/trap.h"

#include <QSqlDatabase>
#include <cstdlib>

namespace {

// A close that got past its AutoLog step; an exit inside the close does not log out twice.
bool g_closing = false;
// An exit runs the closing steps.
bool g_closeAtExit = false;
// The start is done: a user logged in, and an exit logs them out.
bool g_loggedIn = false;
QuietBoxes g_quietBoxes;

bool autoLogOutApplies(const QString& strUser) {
    return getUserStatus(strUser) != u"VACA" && !gbolBypassAutoLog && gcnDatabase.isOpen() &&
           gobjMyPreferences.mbAutoLog;
}

void autoLogOut(UnloadMode mode) {
    g_closing = true;
    const QString user = gobjMyPreferences.strDefaultUser;
    if (autoLogOutApplies(user)) {
        statusBoard().actionOut(user);
        passJobs().writeLogFile(autoLogOutCode(mode), user, QStringLiteral(" "));
    }
}

void runClosingStepsAtExit() {
    if (!g_closeAtExit)
        return;
    g_closeAtExit = false;
    // Whatever ended the process may have taken the display with it: nothing may wait for a window.
    setBoxService(&g_quietBoxes);
    if (g_loggedIn && !g_closing)
        trapped("closeAtExit", [] { autoLogOut(UnloadMode::TaskManager); });
    keepAcceptedDatagrams();
    trapped("closeAtExit", disconnectSharedDatabase);
}

} // namespace

qint32 autoLogOutCode(UnloadMode mode) {
    switch (mode) {
    case UnloadMode::User:
    case UnloadMode::Program:
        return 18;
    case UnloadMode::SessionEnd:
        return 19;
    default:
        return 17;
    }
}

void closeAtExit(RunStage stage) {
    g_closeAtExit = true;
    g_loggedIn = stage == RunStage::Running;
    // An exit runs its handlers and destroys the statics made during the run in the reverse order of their making.
    // What the steps use is made before they are registered, so that it is still there when they run: the
    // registry of connections and its lock, which the disconnect takes, and the table of box answers, which a
    // failure's box reads.
    QSqlDatabase::connectionNames();
    escapeResult(BoxButtons::OK);
    // Registered at most twice: at the start and once the run is built, when all the rest has been made.
    static int registered = 0;
    if (registered < 2 && std::atexit(runClosingStepsAtExit) == 0)
        ++registered;
}

void closedForGood() {
    g_closeAtExit = false;
    g_loggedIn = false;
}

bool queryUnload(UnloadMode mode) {
    if (mode == UnloadMode::User && isMenuItemChecked(QStringLiteral("mnuSysTray"))) {
        mainWindowShell().hideInTray();
        return false;
    }
    // The close goes ahead whatever fails here.
    trapped("queryUnload", [mode] {
        autoLogOut(mode);
        removeFromSystemTray();
        mainWindowShell().saveWindowLayout();
    });
    return true;
}

void unloadMainWindow() {
    stopMainTimers();
    forms::closeAll();
    disconnectSharedDatabase();
    g_closing = false;
}

void mnuExit_Click() {
    if (gbolTokenHolder)
        releaseToken();
    mainWindowShell().unload();
}

void mnuExitBypass_Click() {
    gbolBypassAutoLog = true;
    mnuExit_Click();
}
