/*
 * Tests the main window's database session: connecting through the written profile, the state a
 * terminate or disconnect leaves, the connect command's failure and no-op cases, acceptance of
 * notification datagrams against the sender's clock, and the close path with its automatic log
 * out. MainCoreTest supplies the database, the fixed clock, the recorded boxes, the menu state and
 * the calls made to neighbouring windows. Each connect is expected to start a new session id and
 * run one refresh pass, and each terminate to clear the session globals checked below, also when
 * repeated.
 */
#include "mainfixture.h"

#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "dictionary/adminfields.h"
#include "mainwindow/closing.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/refreshcycle.h"
#include "net/datagram.h"
#include "net/receiveNotification.h"
#include "net/token.h"
#include "session/mainsession.h"
#include "session/statistics.h"

#include <QDir>
#include <QFile>
#include <QTimer>

namespace {

using MainConnectionTest = MainCoreTest;

TEST_F(MainConnectionTest, AConnectStartsASessionAndTheStandardView) {
    ASSERT_TRUE(connectAsProfile()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(mainView().panel(MainView::Connection), "ONLINE");
    EXPECT_TRUE(menus.visible("mnuDisconnect"));
    EXPECT_FALSE(menus.visible("mnuConnect"));
    for (const char* entry : {"mnuEdit", "mnuView", "mnuAction", "mnuExitBypass", "mnuRefresh", "mnuStandardView",
                              "mnuSTPIn", "mnuSTPExitBypass"})
        EXPECT_TRUE(menus.enabled(entry)) << entry;
    EXPECT_EQ(gstrSessionStart, "03/14/2024 09:05:31 AM");
    EXPECT_FALSE(gstrSessionID.isEmpty());
    // The standard view ran pass 1 inside the connect.
    EXPECT_EQ(glngRefreshCount, 1);
    EXPECT_EQ(neighbours.calls.value(0), "openStatusTable");
    EXPECT_EQ(mainView().caption(), "Brevantix - Lee, Ann - Front Office");
    EXPECT_TRUE(tmrRefreshData().isActive());
    // The refresh timer fires once a minute.
    EXPECT_EQ(tmrRefreshData().interval(), 60000);
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.texts().join('\n').toStdString();

    // Every connect is a new session.
    const QString first = gstrSessionID;
    terminateDBConnection();
    ASSERT_TRUE(connectAsProfile());
    EXPECT_NE(gstrSessionID, first);
    // A new connect also restarts the refresh count.
    EXPECT_EQ(glngRefreshCount, 1);
}

// A fresh datagram acts whenever this client connected, also when the sender's clock is 30 minutes behind or
// 5 minutes ahead.
TEST_F(MainConnectionTest, AFreshDatagramActsWhateverTheSendersClockSays) {
    ASSERT_TRUE(connectAsProfile());
    // Moves past the connect time so the datagrams are received after this client connected.
    clock.advanceSeconds(3 * 60);
    auto sealedBy = [this](qint64 minutesAhead, const QString& user) {
        const QDateTime receivedAt = clock.now();
        // The datagram is packed while the clock is off by minutesAhead and the clock is then set
        // back, so its seal differs from the receiver's time by that many minutes.
        clock.advanceSeconds(minutesAhead * 60);
        const NotificationDatagram note{user,          "10.0.0." + user,          "0", "2", "03/14/2024",
                                        "09:00:00 AM", gobjDBAdmin.strDatabaseID, "",  ""};
        const QByteArray datagram = packNotification(note.join());
        clock.set(receivedAt);
        return datagram;
    };
    receiveNotification(sealedBy(-30, "9"));
    // Each accepted datagram adds one to glngNetworkMessages; the senders 9 and 8 give distinct
    // addresses.
    EXPECT_EQ(glngNetworkMessages, 1);
    receiveNotification(sealedBy(5, "8"));
    EXPECT_EQ(glngNetworkMessages, 2);
}

TEST_F(MainConnectionTest, TerminateLeavesTheClientOfflineEvenTwice) {
    ASSERT_TRUE(connectAsProfile());
    // A nonzero count shows that terminating resets it.
    glngDatabaseAccesses = 4;
    terminateDBConnection();
    for (int round = 0; round < 2; ++round) {
        EXPECT_FALSE(gcnDatabase.isOpen());
        EXPECT_EQ(mainView().panel(MainView::Connection), "OFFLINE");
        EXPECT_TRUE(menus.visible("mnuConnect"));
        EXPECT_FALSE(menus.visible("mnuDisconnect"));
        for (const char* entry :
             {"mnuEdit", "mnuAction", "mnuExitBypass", "mnuSysTray", "mnuSTPIn", "mnuSTPExitBypass"})
            EXPECT_FALSE(menus.enabled(entry)) << entry;
        EXPECT_TRUE(menus.enabled("mnuPreferences"));
        EXPECT_TRUE(menus.enabled("mnuExit"));
        EXPECT_TRUE(menus.enabled("mnuSTPExit"));
        EXPECT_TRUE(gstrSessionStart.isEmpty());
        EXPECT_TRUE(gstrSessionID.isEmpty());
        EXPECT_EQ(glngDatabaseAccesses, 0);
        EXPECT_EQ(glngRefreshCount, 0);
        EXPECT_EQ(glngTokenHolderID, -1);
        EXPECT_EQ(grsUsersByGroup.recordCount(), 0);
        EXPECT_EQ(mainView().caption(), "Brevantix - Lee, Ann");
        EXPECT_EQ(mainView().panel(MainView::NoteCounts), "0 Note(s): 0 unread    ");
        // The second round checks the same state after terminating a client that is already
        // offline.
        terminateDBConnection();
    }
}

TEST_F(MainConnectionTest, TheConnectCommandSaysWhenItFails) {
    gbolUserDisconnected = true;
    writeIni("[Main]\nDBLOCATION=" + programPath("gone.dat").toUtf8() + "\nDEFAULTUSER=Ann Lee\n");
    mnuConnect_Click();
    // The flag is cleared even though the connect fails.
    EXPECT_FALSE(gbolUserDisconnected);
    EXPECT_FALSE(gcnDatabase.isOpen());
    ASSERT_FALSE(boxes.messages.isEmpty());
    EXPECT_EQ(boxes.messages.last().text, "Error: Could not establish database connection.");
    EXPECT_EQ(boxes.messages.last().icon, BoxIcon::Critical);
    EXPECT_EQ(mainView().panel(MainView::Connection), "OFFLINE");

    // An online client stays as it is.
    writeProfile();
    ASSERT_TRUE(connectAsProfile());
    boxes.clear();
    const QString session = gstrSessionID;
    mnuConnect_Click();
    // Connect on an open connection keeps the session and shows nothing.
    EXPECT_EQ(gstrSessionID, session);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(MainConnectionTest, ThePathIsOneValueWhateverItHolds) {
    // The folder name holds ';', '?', '&', '#' and text that reads like options; the whole path
    // must still name the file.
    const QString folder = programPath("a;b?mode=ro&cache=shared#c");
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(db.path, folder + "/office.dat"));
    writeIni("[Main]\nDBLOCATION=" + folder.toUtf8() + "/office.dat\nDEFAULTUSER=Ann Lee\n");
    ASSERT_TRUE(connectAsProfile()) << boxes.texts().join('\n').toStdString();
    // Opened for writing, as the file is, whatever its folder's name says.
    EXPECT_TRUE(executeSQL("UPDATE E SET E13 = \"IN\""));
}

TEST_F(MainConnectionTest, ARefusedSettingsLoadLeavesTheConnectionToTheCaller) {
    ASSERT_TRUE(db.execute({"UPDATE A SET A70 = " + sqlText(fieldA70, "9.9.9")}));
    // A required client version above this one makes the settings load refuse; the connect reports
    // false while leaving the database open and the window not busy.
    EXPECT_FALSE(connectAsProfile());
    EXPECT_TRUE(gcnDatabase.isOpen());
    EXPECT_TRUE(boxes.texts().join('\n').contains("requires a client version of at least"));
    EXPECT_FALSE(mainView().busy());
}

TEST_F(MainConnectionTest, DisconnectKeepsTheClientOffline) {
    ASSERT_TRUE(connectAsProfile());
    mnuDisconnect_Click();
    EXPECT_TRUE(gbolUserDisconnected);
    EXPECT_FALSE(gcnDatabase.isOpen());
    neighbours.take();
    tmrRefreshData_Timer();
    EXPECT_FALSE(gcnDatabase.isOpen());
    // A refresh tick while the user has disconnected neither reconnects nor calls other windows.
    EXPECT_TRUE(neighbours.calls.isEmpty());

    // So does an administrator's disconnect; Connect ends it.
    gbolUserDisconnected = false;
    mnuConnect_Click();
    ASSERT_TRUE(gcnDatabase.isOpen());
    userDisconnect();
    EXPECT_TRUE(gbolUserDisconnected);
    EXPECT_FALSE(gcnDatabase.isOpen());
}

TEST_F(MainConnectionTest, DisconnectReleasesAHeldToken) {
    if (!attachSocket())
        GTEST_SKIP() << "token claims are sent only inside the isolated test network";
    ASSERT_TRUE(connectAsProfile());
    EXPECT_TRUE(gbolTokenHolder);
    EXPECT_EQ(glngTokenHolderID, ann);
    mnuDisconnect_Click();
    EXPECT_FALSE(gbolTokenHolder);
    EXPECT_EQ(glngTokenHolderID, -1);
    EXPECT_TRUE(gstrTokenRefreshDate.isEmpty());
}

TEST(AutoLogOutCodes, ByUnloadMode) {
    // User and program closes map to 18, a session end to 19, and the task manager and mode 5 to
    // 17, the codes the activity log writes as automatic OUT entries.
    EXPECT_EQ(autoLogOutCode(UnloadMode::User), 18);
    EXPECT_EQ(autoLogOutCode(UnloadMode::Program), 18);
    EXPECT_EQ(autoLogOutCode(UnloadMode::SessionEnd), 19);
    EXPECT_EQ(autoLogOutCode(UnloadMode::TaskManager), 17);
    EXPECT_EQ(autoLogOutCode(UnloadMode(5)), 17);
}

using ClosingTest = MainCoreTest;

TEST_F(ClosingTest, TheUsersCloseWithTheTrayItemCheckedOnlyHides) {
    writeProfile("AUTOLOG=True\n");
    ASSERT_TRUE(connectAsProfile());
    ASSERT_TRUE(checkMenuItem("mnuSysTray", true));
    neighbours.take();
    // Returning false cancels the close.
    EXPECT_FALSE(queryUnload(UnloadMode::User));
    EXPECT_EQ(neighbours.take(), QStringList{"hideInTray"});
    // The program's own close goes ahead.
    EXPECT_TRUE(queryUnload(UnloadMode::Program));
    // The automatic log out marks the user OUT, logs code 18 and then saves the layout.
    EXPECT_EQ(neighbours.take(), (QStringList{"actionOut Lee, Ann", "writeLogFile 18 Lee, Ann", "saveWindowLayout"}));
}

TEST_F(ClosingTest, AutoLogOutNeedsThePreferenceTheConnectionAndNoVacationOrBypass) {
    writeProfile("AUTOLOG=True\n");
    ASSERT_TRUE(connectAsProfile());
    addToSystemTray();
    neighbours.take();
    EXPECT_TRUE(queryUnload(UnloadMode::SessionEnd));
    EXPECT_EQ(neighbours.take(), (QStringList{"actionOut Lee, Ann", "writeLogFile 19 Lee, Ann", "saveWindowLayout"}));
    // The tray icon added before is gone after the close.
    EXPECT_FALSE(mainView().trayShown());

    ASSERT_TRUE(db.execute({"UPDATE E SET E13 = \"VACA\" WHERE E3 = " + QString::number(ann)}));
    grsUsersByGroup.requery();
    EXPECT_TRUE(queryUnload(UnloadMode::TaskManager));
    // On vacation no OUT is sent, but the layout is still saved.
    EXPECT_EQ(neighbours.take(), QStringList{"saveWindowLayout"});

    ASSERT_TRUE(db.execute({"UPDATE E SET E13 = \"IN\""}));
    grsUsersByGroup.requery();
    gbolBypassAutoLog = true;
    EXPECT_TRUE(queryUnload(UnloadMode::Program));
    // The bypass flag skips the log out for a program close too.
    EXPECT_EQ(neighbours.take(), QStringList{"saveWindowLayout"});

    gbolBypassAutoLog = false;
    terminateDBConnection();
    neighbours.take();
    EXPECT_TRUE(queryUnload(UnloadMode::User));
    // Once offline, nothing is logged out.
    EXPECT_EQ(neighbours.take(), QStringList{"saveWindowLayout"});
}

TEST_F(ClosingTest, ExitReleasesTheTokenAndUnloads) {
    const bool sending = attachSocket();
    ASSERT_TRUE(connectAsProfile());
    neighbours.take();
    mnuExitBypass_Click();
    EXPECT_TRUE(gbolBypassAutoLog);
    // Exit with bypass sets the flag and asks for the window to unload; the token is checked only
    // when a socket could be attached.
    EXPECT_EQ(neighbours.take(), QStringList{"unload"});
    if (sending) {
        EXPECT_EQ(glngTokenHolderID, -1);
    }
    unloadMainWindow();
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_FALSE(tmrRefreshData().isActive());
}

} // namespace
