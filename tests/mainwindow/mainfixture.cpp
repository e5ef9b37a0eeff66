/*
 * Holds the shared fixture for the main-window tests. RecordingNeighbours turns each port call
 * into a line of text, and the test takes those lines in batches. resetMainCore puts the main
 * window's shared globals back to their start values: timers, view, icon cycle and token fields.
 * MainCoreTest sets up in this order: reset, fixed clock, a connection used only to add Ann and
 * Bo, then the registry's last user and the profile. TearDown detaches what SetUp and attachSocket
 * installed before Workstation's own teardown runs.
 */
#include "mainfixture.h"

#include "db/dbconnection.h"
#include "db/sqlvalues.h"
#include "dictionary/adminfields.h"
#include "mainwindow/announcedmessages.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/maintimers.h"
#include "mainwindow/mainview.h"
#include "mainwindow/refreshcycle.h"
#include "net/notificationsocket.h"
#include "net/token.h"
#include "platform/environment.h"
#include "startup/profile.h"
#include "startup/registryvalues.h"
#include "startup/widgets/currentuser.h"

#include <QCoreApplication>
#include <QTimer>

// Swapping with an empty list hands back the recorded calls and empties calls in one step, so each
// batch a test takes starts after the previous take.
QStringList RecordingNeighbours::take() {
    QStringList taken;
    taken.swap(calls);
    return taken;
}

// The call is appended before the hook runs, so a hook that reads calls already sees it. The true
// result is what the recording actionIn, actionOut and check methods return.
bool RecordingNeighbours::record(const QString& call) {
    calls << call;
    if (onCall)
        onCall(call);
    return true;
}

// Stops the timers before touching their state and puts the refresh interval back at 60000 ms (one
// minute).
void resetMainCore() {
    stopMainTimers();
    tmrUpdateMessageCount().setProperty("Tag", QString());
    tmrRefreshData().setInterval(60000);
    mainView().reset();
    iconCycle() = {};
    // A holder ID of 0 with gbolTokenHolder false is the state each test starts from.
    glngTokenHolderID = 0;
    gbolTokenHolder = false;
    gstrTokenDate = gstrTokenTime = gstrTokenRefreshDate = gstrTokenRefreshTime = QString();
}

void MainCoreTest::SetUp() {
    Workstation::SetUp();
    resetMainCore();
    setClock(&clock);
    // The connection exists only to add the two users and is dropped again, so each test chooses
    // how it connects, for example through connectAsProfile.
    connect();
    // Ann is passed the extra argument 2, which the header calls full administrator; Bo takes the
    // defaults.
    ann = addUser("Ann", "Lee", QString(), 2);
    bo = addUser("Bo", "Chan");
    disconnectSharedDatabase();
    // The registry's last user and the profile's DEFAULTUSER both name Ann, so a profile connect
    // signs her in.
    ASSERT_TRUE(setRegLastUserID(ann));
    writeProfile();
    // The session's program hooks point at the main window's own functions, so terminate, calc and
    // login run the real code in every test.
    session.program.terminate = [] { terminateDBConnection(); };
    session.program.calc = [] { CalcRefresh(); };
    session.program.login = [] { return loginDefaultUser(); };
}

void MainCoreTest::TearDown() {
    // The hook is cleared first, so calls made during teardown do not reach a hook that may
    // capture the finished test's locals.
    neighbours.onCall = nullptr;
    terminateDBConnection();
    // The notification port lets go of the socket before the socket object is destroyed.
    attachNotificationSocket(nullptr);
    m_socket.reset();
    resetMainCore();
    setClock(nullptr);
    Workstation::TearDown();
}

void MainCoreTest::writeProfile(const QByteArray& extra) {
    writeIni("[Main]\nDBLOCATION=" + db.path.toUtf8() + "\nDEFAULTUSER=Ann Lee\n" + extra);
}

bool MainCoreTest::connectAsProfile() {
    return loadProfile(true) && establishDBConnection();
}

// Ports fall in 20000..39999. For example, process id 45123 gives 20000 + 5123 = 25123.
qint32 MainCoreTest::socketPort() {
    // Test processes run side by side in one network: each takes a port of its own.
    return 20000 + qint32(QCoreApplication::applicationPid() % 20000);
}

// Returns false unless the network is loopback only; the tests that need token claims then skip.
bool MainCoreTest::attachSocket() {
    if (!onlyLoopbackNetwork())
        return false;
    // The port is written to A24 first; per the header, the next settings load binds the socket on
    // it.
    if (!db.execute({"UPDATE A SET A24 = " + sqlNumber(fieldA24, socketPort())}))
        return false;
    m_socket = std::make_unique<UdpSendReceive>();
    attachNotificationSocket(m_socket.get());
    return true;
}
