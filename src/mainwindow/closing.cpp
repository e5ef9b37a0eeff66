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
#include <utility>

namespace {

// The end of the run: what the exit-time steps use and know. Made before it arms them and never destroyed, so that it
// is there whenever they run (an exit runs its handlers and destroys the statics in the reverse order of their
// making).
class EndOfRun {
public:
    EndOfRun() {
        // The registry of connections and its lock, which the disconnect takes, belong to the toolkit: asking for
        // them makes them now, so that they too outlive the steps.
        QSqlDatabase::connectionNames();
    }

    void arm() {
        if (!m_armed)
            m_loggedIn = false;
        m_armed = true;
        // Registered at most twice: at the start and once the run is built, when all the rest has been made.
        if (m_registered < 2 && std::atexit(runSteps) == 0)
            ++m_registered;
    }
    void disarm() {
        m_armed = false;
        m_loggedIn = false;
    }
    void loggedIn() { m_loggedIn = true; }
    // The user is logged out by a close: an exit does not log them out twice.
    void loggedOut() { m_loggedIn = false; }

private:
    static void runSteps();

    QuietBoxes m_boxes;      // whatever ended the process may have taken the display with it
    bool m_armed = false;    // an exit runs the closing steps
    bool m_loggedIn = false; // the AutoLog IN was stored and no AutoLog step ran since
    int m_registered = 0;
};

EndOfRun& endOfRun() {
    static EndOfRun* const run = new EndOfRun;
    return *run;
}

bool autoLogOutApplies(const QString& strUser) {
    return getUserStatus(strUser) != u"VACA" && !gbolBypassAutoLog && gcnDatabase.isOpen() &&
           gobjMyPreferences.mbAutoLog;
}

void autoLogOut(UnloadMode mode) {
    endOfRun().loggedOut();
    const QString user = gobjMyPreferences.strDefaultUser;
    if (autoLogOutApplies(user)) {
        statusBoard().actionOut(user);
        passJobs().writeLogFile(autoLogOutCode(mode), user, QStringLiteral(" "));
    }
}

void EndOfRun::runSteps() {
    EndOfRun& run = endOfRun();
    if (!std::exchange(run.m_armed, false))
        return;
    setBoxService(&run.m_boxes);
    if (run.m_loggedIn)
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

void closeAtExit() {
    endOfRun().arm();
}

void autoLogInStored() {
    endOfRun().loggedIn();
}

void closedForGood() {
    endOfRun().disarm();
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
