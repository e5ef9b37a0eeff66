#include "mainwindow/closing.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/maintimers.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/neighbours.h"
#include "net/token.h"
#include "platform/forms.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/mainsession.h"
#include "util/trap.h"

namespace {

bool autoLogOutApplies(const QString& strUser) {
    return getUserStatus(strUser) != u"VACA" && !gbolBypassAutoLog && gcnDatabase.isOpen() &&
           gobjMyPreferences.mbAutoLog;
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

bool queryUnload(UnloadMode mode) {
    if (mode == UnloadMode::User && isMenuItemChecked(QStringLiteral("mnuSysTray"))) {
        mainWindowShell().hideInTray();
        return false;
    }
    // The close goes ahead whatever fails here.
    trapped("queryUnload", [mode] {
        const QString user = gobjMyPreferences.strDefaultUser;
        if (autoLogOutApplies(user)) {
            statusBoard().actionOut(user);
            passJobs().writeLogFile(autoLogOutCode(mode), user, QStringLiteral(" "));
        }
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
