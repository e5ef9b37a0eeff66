#include "mainwindow/dbsession.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "mainwindow/connectionmenus.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/refreshcycle.h"
#include "mainwindow/refreshpass.h"
#include "net/token.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/forms.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "session/statistics.h"
#include "startup/loadAdminSettings.h"
#include "startup/profile.h"
#include "util/debuglog.h"

#include <QScopeGuard>
#include <QUuid>

namespace {

bool g_connecting = false;

void startSession() {
    gstrSessionStart = datetext::dateTime(now());
    forgetTokenHolder();
    resetStatistics();
    glngRefreshCount = 0;
    gstrSessionID = QUuid::createUuid().toString(QUuid::WithoutBraces);
    mainView().setPanel(MainView::Connection, QStringLiteral("ONLINE"));
}

void endSession() {
    gstrSessionStart.clear();
    forgetTokenHolder();
    resetStatistics();
    glngRefreshCount = 0;
    gstrSessionID.clear();
}

bool connect() {
    const BusyPointer busy;
    try {
        if (!connectSharedDatabase(gobjMyPreferences.strDbLocation))
            return false;
        startSession();
        applyConnectedMenus();
        // A connection that closed at once is found by the first refresh pass, which handles it as lost.
        if (gcnDatabase.isOpen() && !loadAdminSettings())
            return false;
        claimToken();
        mnuStandardView_Click();
        CalcRefresh();
        setIcon();
        restartIconCycle();
        writeDebugLog(QStringLiteral("Database connection established"));
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace

bool establishDBConnection() {
    return connect();
}

bool isConnecting() {
    return g_connecting;
}

ConnectOutcome connectFromProfile(bool bolStartup) {
    if (g_connecting)
        return ConnectOutcome::Busy;
    g_connecting = true;
    const auto done = qScopeGuard([] { g_connecting = false; });
    if (!loadProfile(bolStartup))
        return ConnectOutcome::ProfileFailed;
    return establishDBConnection() ? ConnectOutcome::Connected : ConnectOutcome::ConnectFailed;
}

void terminateDBConnection() {
    try {
        writeDebugLog(QStringLiteral("Database connection lost or terminated"));
        forms::closeAll();
        applyOfflineMenus();
        mainView().setPanel(MainView::Connection, QStringLiteral("OFFLINE"));
        disconnectSharedDatabase();
        updateMessageCount();
        setIcon();
        if (gbolTokenHolder)
            releaseToken();
        endSession();
    } catch (...) {
        // Offline as far as it got.
    }
}

void mnuConnect_Click() {
    if (gcnDatabase.isOpen())
        return;
    gbolUserDisconnected = false;
    const ConnectOutcome outcome = connectFromProfile(true);
    if (outcome == ConnectOutcome::Connected || outcome == ConnectOutcome::Busy)
        return;
    msgBox(QStringLiteral("Error: Could not establish database connection."), BoxButtons::OK, BoxIcon::Critical);
    terminateDBConnection();
}

void mnuDisconnect_Click() {
    gbolUserDisconnected = true;
    terminateDBConnection();
    resetGlobalRecordsets();
}

void userDisconnect() {
    gbolUserDisconnected = true;
    terminateDBConnection();
}
