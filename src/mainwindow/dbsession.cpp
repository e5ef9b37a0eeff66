#include "mainwindow/dbsession.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "mainwindow/connectionmenus.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/refreshcycle.h"
#include "mainwindow/refreshpass.h"
#include "net/notifysecret.h"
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
#include "util/trap.h"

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

bool openSession() {
    const BusyPointer busy;
    return trapped("establishDBConnection", false, [] {
        // A write refused because the file was replaced loses the connection at once, not at the next pass.
        gcnDatabase.setMovedHandler(queueReplacedFileCheck);
        if (!connectSharedDatabase(gobjMyPreferences.strDbLocation))
            return false;
        startSession();
        applyConnectedMenus();
        // A connection that closed at once is found by the first refresh pass, which handles it as lost.
        if (gcnDatabase.isOpen()) {
            if (!loadAdminSettings())
                return false;
            // Without it this client neither sends nor accepts notifications, and works on all the same.
            notifysecret::load(gcnDatabase);
        }
        claimToken();
        mnuStandardView_Click();
        CalcRefresh();
        setIcon();
        restartIconCycle();
        writeDebugLog(QStringLiteral("Database connection established"));
        return true;
    });
}

// Marks a connect as running while it lives, unless another already runs.
class ConnectGuard {
public:
    ConnectGuard() : m_taken(!g_connecting) { g_connecting = true; }
    ~ConnectGuard() {
        if (m_taken)
            g_connecting = false;
    }
    ConnectGuard(const ConnectGuard&) = delete;
    ConnectGuard& operator=(const ConnectGuard&) = delete;
    bool busy() const { return !m_taken; }

private:
    bool m_taken;
};

ConnectOutcome connectWithProfile(bool bolStartup) {
    if (!loadProfile(bolStartup))
        return ConnectOutcome::ProfileFailed;
    return establishDBConnection() ? ConnectOutcome::Connected : ConnectOutcome::ConnectFailed;
}

} // namespace

bool establishDBConnection() {
    return openSession();
}

bool isConnecting() {
    return g_connecting;
}

ConnectOutcome connectFromProfile(bool bolStartup) {
    const ConnectGuard guard;
    if (guard.busy())
        return ConnectOutcome::Busy;
    return connectWithProfile(bolStartup);
}

void terminateDBConnection() {
    // Offline as far as it gets.
    trapped("terminateDBConnection", [] {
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
    });
}

void mnuConnect_Click() {
    if (gcnDatabase.isOpen())
        return;
    gbolUserDisconnected = false;
    // The whole command, its box included, counts as connecting.
    const ConnectGuard guard;
    if (guard.busy() || connectWithProfile(true) == ConnectOutcome::Connected)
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
