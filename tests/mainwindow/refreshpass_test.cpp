/*
 * Tests the refresh pass the main window's timer runs. It covers which jobs each numbered pass
 * starts, how ticks add up to a pass, and how a lost or replaced database file takes the client
 * offline and back. It also covers upkeep of the token holder and when a timed pass re-reads the
 * database rather than only ticking open windows. RefreshPassTest relies on MainCoreTest's
 * recording neighbours to turn each pass into a call list. CountingWindow and its variant register
 * as forms so the order of their refreshes, ticks and closes can be seen. Tests that need the
 * notification socket skip outside a loopback-only network.
 */
#include "mainfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "dictionary/adminfields.h"
#include "dictionary/fields.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/mainnotifications.h"
#include "mainwindow/mainview.h"
#include "mainwindow/refreshcycle.h"
#include "mainwindow/refreshpass.h"
#include "net/notificationsocket.h"
#include "net/token.h"
#include "platform/connection.h"
#include "platform/forms.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "session/statistics.h"
#include "startup/registry.h"
#include "status/statustable.h"
#include "status/widgets/frmTable.h"
#include "support/gridprobe.h"
#include "toolkit/widgets/listgrid.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QTimer>
#include <QUdpSocket>
#include <cstdio>
#include <sqlite3.h>

namespace {

// Turns a database-wide setting to a value, stored as the program stores it.
QString setting(const classTableFields& field, qint32 value) {
    // sqlText stores the number in the field's text form. For example, setting(fieldA67, 1000)
    // writes the text form of 1000 into A67.
    return "UPDATE A SET " + field.strName + " = " + sqlText(field, QString::number(value));
}

// The job calls among the calls of a pass.
QStringList jobsOf(const QStringList& calls) {
    // Drops saveWindowLayout and checkStatusWatches, leaving only the jobs a pass chose to run.
    QStringList jobs;
    for (const QString& call : calls)
        if (call != "saveWindowLayout" && call != "checkStatusWatches")
            jobs << call;
    return jobs;
}

class RefreshPassTest : public MainCoreTest {
protected:
    // Online as Ann with AutoLog, AutoDelete and the time command on, AutoClear and the vacation update on by
    // default.
    void connectWithJobs() {
        writeProfile("AUTOLOG=True\n");
        ASSERT_TRUE(db.execute({setting(fieldA55, 1), "UPDATE E SET E19 = 1 WHERE E3 = " + QString::number(ann)}));
        ASSERT_TRUE(connectAsProfile()) << boxes.texts().join('\n').toStdString();
    }
    void holdToken() {
        // Sets what a sent claim would set, since no socket sends one; the holder's jobs run only
        // from then on.
        glngTokenHolderID = ann;
        gbolTokenHolder = true;
    }
    // A copy of the file, Bo's memo changed in it, put in the file's place by a rename, as a restore does.
    void restoreRenamedCopy(const QString& memo) {
        // The copy is changed through its own Connection, closed at the end of the block, before
        // std::rename puts it in place. The path then names a different file, as after a restore.
        const QString copy = db.path + ".restore";
        ASSERT_TRUE(QFile::copy(db.path, copy));
        {
            Connection restored;
            restored.open(copy);
            restored.execute("UPDATE E SET E11 = '" + memo + "' WHERE E3 = " + QString::number(bo));
        }
        ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(db.path).constData()), 0);
    }
};

TEST_F(RefreshPassTest, JobsRunOnTheirPassesInOrder) {
    connectWithJobs();
    // Pass 1 inside the connect; the claim was not sent (no socket), so no holder's job.
    EXPECT_EQ(neighbours.take(),
              (QStringList{"openStatusTable", "showBulletinBoard", "saveWindowLayout", "actionIn Lee, Ann",
                           "writeLogFile 16 Lee, Ann", "syncComputerTime", "checkStatusWatches"}));
    holdToken();
    QList<QStringList> jobs;
    // Each call raises glngRefreshCount by exactly one. The list expects AutoDelete on pass 2,
    // AutoClear on 3, the vacation update on 5 and all three on 10.
    for (qint32 pass = 2; pass <= 10; ++pass) {
        formRefreshAll(false);
        ASSERT_EQ(glngRefreshCount, pass);
        jobs << jobsOf(neighbours.take());
    }
    const QStringList none;
    EXPECT_EQ(jobs, (QList<QStringList>{{"checkAutoDelete"},
                                        {"checkAutoClear"},
                                        none,
                                        {"checkAutoUpdateVacation"},
                                        none,
                                        none,
                                        none, // pass 8 trims the activity log
                                        none,
                                        {"checkAutoUpdateVacation", "checkAutoClear", "checkAutoDelete"}}));
    // After a finished pass the tick is back at 0, the Updating panel is blank and the view is not
    // busy.
    EXPECT_EQ(glngRefreshTick, 0);
    EXPECT_EQ(mainView().panel(MainView::Updating), "");
    EXPECT_FALSE(mainView().busy());
}

TEST_F(RefreshPassTest, NoAutoLogInOnAVacationDay) {
    // Any schedule ID other than the default -1 counts as a vacation day, so pass 1 skips AutoLog
    // IN.
    neighbours.vacationScheduleID = 12;
    connectWithJobs();
    EXPECT_FALSE(neighbours.calls.join('\n').contains("actionIn"));
}

TEST_F(RefreshPassTest, TheDatabaseSizeNoticeShowsToFullAdministratorsFromItsThreshold) {
    // A68 is set to 1 and A67 to 1000, and a 1.1 million character row makes the file at least
    // 1,000,000 bytes. The notice names the exact file size.
    ASSERT_TRUE(db.execute({setting(fieldA68, 1), setting(fieldA67, 1000), "CREATE TABLE Z (Z1 MEMO)",
                            "INSERT INTO Z (Z1) VALUES (\"" + QString(1100000, 'x') + "\")"}));
    ASSERT_TRUE(connectAsProfile());
    const qint64 size = QFile(db.path).size();
    ASSERT_GE(size, 1000000);
    EXPECT_EQ(boxes.texts(), QStringList("Notice:  The database has reached " + QString::number(size) + " bytes."));
    // Not on later passes, nor for another user.
    formRefreshAll(false);
    terminateDBConnection();
    ASSERT_TRUE(db.execute({"UPDATE E SET E1 = 1 WHERE E3 = " + QString::number(ann)}));
    ASSERT_TRUE(connectAsProfile());
    EXPECT_EQ(boxes.messages.size(), 1);
}

TEST_F(RefreshPassTest, AFileGoneAwayTakesTheClientOfflineUntilItIsBack) {
    ASSERT_TRUE(connectAsProfile());
    const QString away = db.path + ".away";
    // Renaming the file away makes the pass lose the connection. With the tick at 3, the pass
    // shows the lost-connection box with an exclamation icon, closes the connection and resets the
    // tick.
    ASSERT_TRUE(QFile::rename(db.path, away));
    glngRefreshTick = 3;
    formRefreshAll(true);
    EXPECT_EQ(boxes.texts(), QStringList(kConnectionLostText));
    EXPECT_EQ(boxes.messages.last().icon, BoxIcon::Exclamation);
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_EQ(glngRefreshTick, 0);
    // The user did not disconnect, so gbolUserDisconnected stays false and the timer goes on
    // trying.
    EXPECT_FALSE(gbolUserDisconnected);

    // The timer tries again, quietly, and keeps the start-up error preference.
    gobjMyPreferences.mbStartupDBError = true;
    boxes.clear();
    tmrRefreshData_Timer();
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.texts().join('\n').toStdString();

    ASSERT_TRUE(QFile::rename(away, db.path));
    tmrRefreshData_Timer();
    EXPECT_TRUE(gcnDatabase.isOpen());
    // The connect ran pass 1; the same tick ran pass 2.
    EXPECT_EQ(glngRefreshCount, 2);
    EXPECT_EQ(mainView().panel(MainView::Connection), "ONLINE");
}

TEST_F(RefreshPassTest, ARefusedSettingsLoadSkipsTheDatabaseStepsAndFinishesTheBookkeeping) {
    connectWithJobs();
    holdToken();
    formRefreshAll(false); // pass 2 would run AutoDelete
    neighbours.take();
    terminateDBConnection();
    ASSERT_TRUE(connectAsProfile());
    neighbours.take();
    // A70 is set to a value the settings load refuses. The pass then closes the connection without
    // the lost-connection box and runs only saveWindowLayout. It still blanks the Updating panel,
    // zeroes the counts, resets the tick and clears the busy state.
    ASSERT_TRUE(db.execute({"UPDATE A SET A70 = " + sqlText(fieldA70, "9.9.9")}));
    formRefreshAll(false);
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_EQ(neighbours.take(), QStringList{"saveWindowLayout"});
    EXPECT_EQ(mainView().panel(MainView::Updating), "");
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "0 Note(s): 0 unread    ");
    EXPECT_EQ(glngRefreshTick, 0);
    EXPECT_FALSE(mainView().busy());
    EXPECT_FALSE(boxes.texts().contains(kConnectionLostText));
}

TEST_F(RefreshPassTest, APassAskedForDuringAPassRunsOnceAfterIt) {
    ASSERT_TRUE(connectAsProfile());
    int depth = 0;
    int deepest = 0;
    int asked = 0;
    // depth counts passes open at once: saveWindowLayout opens one and checkStatusWatches closes
    // it. The first two closings each ask for a pass and a tick from inside.
    neighbours.onCall = [&](const QString& call) {
        if (call == "saveWindowLayout")
            deepest = std::max(deepest, ++depth);
        if (call == "checkStatusWatches") {
            --depth;
            if (asked++ < 2) {
                formRefreshAll(false); // from inside the pass, as a box's event loop could
                tmrRefreshData_Timer();
            }
        }
    };
    formRefreshAll(false);
    // deepest stays 1, so no pass ran inside another. Pass 2's requests run as one pass (3), the
    // requests inside pass 3 run as pass 4, and pass 4's closing asks nothing more.
    EXPECT_EQ(deepest, 1);
    // Pass 2, then the pass asked for twice inside it runs once, and the one asked for inside that runs too.
    EXPECT_EQ(glngRefreshCount, 4);
}

// A box service that runs a refresh tick while its question is open, as the question's event loop would.
class TickingBoxes : public BoxRecorder {
public:
    // The flag stops a box raised during the tick from starting another tick.
    BoxResult message(const BoxRequest& request) override {
        if (!ticking) {
            ticking = true;
            tmrRefreshData_Timer();
            ticking = false;
        }
        return BoxRecorder::message(request);
    }
    bool ticking = false;
};

TEST_F(RefreshPassTest, ATickWhileAConnectAsksDoesNothing) {
    TickingBoxes asking;
    // No answers the profile question. The tick run while it is open must neither connect nor add
    // boxes, leaving the question and the connect error.
    asking.messageAnswers = {BoxResult::No};
    ScopedOverride<BoxService> installed{setBoxService, &asking};
    ASSERT_TRUE(QFile::remove(iniPath()));
    mnuConnect_Click(); // no profile: the profile question, answered No
    EXPECT_EQ(asking.messages.size(), 2) << asking.texts().join('\n').toStdString();
    EXPECT_EQ(asking.messages.last().text, "Error: Could not establish database connection.");
}

TEST_F(RefreshPassTest, LongPeriodsTickToTheirPass) {
    // With these settings the interval stays 60000 ms and the tick limit is 4. Four ticks only
    // save the layout, and the fifth runs pass 2 and resets the tick.
    writeProfile("DATAREFRESHNUMBER=5\nDATAREFRESHFACTOR=2\n");
    ASSERT_TRUE(connectAsProfile());
    EXPECT_EQ(tmrRefreshData().interval(), 60000);
    EXPECT_EQ(glngRefreshTickLimit, 4);
    neighbours.take();
    for (int tick = 1; tick <= 4; ++tick)
        tmrRefreshData_Timer();
    EXPECT_EQ(neighbours.take(), QStringList(4, "saveWindowLayout"));
    EXPECT_EQ(glngRefreshCount, 1);
    tmrRefreshData_Timer();
    EXPECT_EQ(glngRefreshCount, 2);
    EXPECT_EQ(glngRefreshTick, 0);

    // A period that works out below a second keeps the timer as it is.
    gobjMyPreferences.intDataRefreshFactor = 9;
    glngRefreshTick = 2;
    // CalcRefresh still resets the tick from 2 to 0 and leaves the timer active.
    CalcRefresh();
    EXPECT_EQ(tmrRefreshData().interval(), 60000);
    EXPECT_EQ(glngRefreshTickLimit, 4);
    EXPECT_EQ(glngRefreshTick, 0);
    EXPECT_TRUE(tmrRefreshData().isActive());
}

TEST_F(RefreshPassTest, TheTimerKeepsTheTokenAliveOnlyWhileOnline) {
    if (!attachSocket())
        GTEST_SKIP() << "token claims are sent only inside the isolated test network";
    // The connect claims the token for Ann. Sixteen minutes on, 09:05:31 becomes 09:21:31, and the
    // tick refreshes the claim time to it.
    ASSERT_TRUE(connectAsProfile());
    ASSERT_TRUE(gbolTokenHolder);
    clock.advanceSeconds(16 * 60);
    tmrRefreshData_Timer();
    EXPECT_EQ(gstrTokenRefreshTime, "09:21:31 AM");

    // Another holder that went quiet 26 minutes ago is taken over.
    tokenClaimedBy(bo, "03/14/2024", "09:00:00 AM");
    // Clearing gbolTokenHolder leaves Bo's claim standing; the tick at 09:26:31, 5 minutes later,
    // claims it back for Ann.
    gbolTokenHolder = false;
    clock.advanceSeconds(5 * 60);
    tmrRefreshData_Timer();
    EXPECT_EQ(glngTokenHolderID, ann);

    // Disconnected with the flag cleared and the profile pointing at a missing file, the tick's
    // reconnect fails. The offline client then drops the token: holder -1 and not holder.
    mnuDisconnect_Click();
    gbolUserDisconnected = false;
    writeIni("[Main]\nDBLOCATION=" + programPath("gone.dat").toUtf8() + "\n");
    tmrRefreshData_Timer();
    EXPECT_EQ(glngTokenHolderID, -1);
    EXPECT_FALSE(gbolTokenHolder);
}

// An ID of -1 means no holder and never matches a client whose user ID is also -1, while 0 matches
// user 0. With no fixture here, the globals are put back by hand at the end.
TEST(TokenHolder, NobodyIsNotTheNoUserClient) {
    const qint32 holder = glngTokenHolderID;
    const qint32 user = gobjMyPreferences.lngUserID;
    glngTokenHolderID = -1;
    gobjMyPreferences.lngUserID = -1;
    updateTokenHolder();
    EXPECT_FALSE(gbolTokenHolder);
    glngTokenHolderID = 0;
    gobjMyPreferences.lngUserID = 0;
    updateTokenHolder();
    EXPECT_TRUE(gbolTokenHolder);
    glngTokenHolderID = holder;
    gobjMyPreferences.lngUserID = user;
    gbolTokenHolder = false;
}

TEST_F(RefreshPassTest, TheStandardViewOpensWhatThePreferencesAsk) {
    // DEBUGE, and NETLISTENO appended after writeProfile, turn on the debug panel and Net Listen.
    // A42 at 0 keeps the bulletin board off although the profile asks for it.
    writeProfile("LOADCPONSTARTUP=True\nLOADBBONSTARTUP=True\nDEBUGE=True\n");
    ASSERT_TRUE(db.execute({setting(fieldA42, 0)}));
    QFile ini(iniPath());
    ASSERT_TRUE(ini.open(QIODevice::Append));
    ini.write("NETLISTENO=True\n");
    ini.close();
    // Notifications are installed before the connect so the trace reaches the window; they are
    // removed at the end with the trace file.
    installMainNotifications();
    ASSERT_TRUE(connectAsProfile());
    EXPECT_EQ(neighbours.calls.mid(0, 3), (QStringList{"openStatusTable", "showControlPanel", "showNetListen"}));
    EXPECT_TRUE(isMenuItemChecked("mnuCPForm"));
    EXPECT_FALSE(isMenuItemChecked("mnuBulletinBoard")) << "the bulletin board is off in the database";
    EXPECT_TRUE(isMenuItemChecked("mnuDebugWindow"));
    EXPECT_FALSE(isMenuItemChecked("mnuViewMessages"));
    EXPECT_EQ(mainView().panel(MainView::Debug), "DEBUG");
    // While the Net Listen item is checked, the trace goes to the window too.
    neighbours.take();
    writeDebugLog("hello");
    ASSERT_EQ(neighbours.calls.size(), 1);
    EXPECT_TRUE(neighbours.calls[0].startsWith("netListenLine ") && neighbours.calls[0].endsWith(": hello"));
    // With the item unchecked, the second line adds no call.
    checkMenuItem("mnuDebugWindow", false);
    writeDebugLog("quiet");
    EXPECT_EQ(neighbours.calls.size(), 1);
    uninstallMainNotifications();
    QFile::remove(debugLogPath());
}

// A window that records its refreshes and closes.
class CountingWindow : public QObject, public Form {
public:
    // Registers itself as a loaded form so passes and close-all reach it; formClose takes it off
    // the list.
    explicit CountingWindow(QStringList& log, const QString& name) : m_log(log), m_name(name) {
        forms::add(this, this);
    }
    void formRefresh() override { m_log << "refresh " + m_name; }
    void formClockTick() override { m_log << "tick " + m_name; }
    void formClose() override {
        m_log << "close " + m_name;
        forms::remove(this);
    }

private:
    QStringList& m_log;
    QString m_name;
};

TEST_F(RefreshPassTest, WindowsRedrawNewestFirstAndCloseAll) {
    ASSERT_TRUE(connectAsProfile());
    QStringList log;
    CountingWindow first(log, "first");
    CountingWindow second(log, "second");
    // With 90 and factor 1, the refresh sets the timer to 45000 ms.
    gobjMyPreferences.lngDataRefreshNumber = 90;
    gobjMyPreferences.intDataRefreshFactor = 1;
    mnuRefresh_Click();
    EXPECT_EQ(tmrRefreshData().interval(), 45000);
    // Redraws and closes go newest first, since second registered after first; closing the windows
    // leaves the database open.
    EXPECT_EQ(log, (QStringList{"refresh second", "refresh first"}));
    mnuWindowCloseAll_Click();
    EXPECT_EQ(log.mid(2), (QStringList{"close second", "close first"}));
    EXPECT_TRUE(gcnDatabase.isOpen());
}

// The refresh timer's tick that runs a pass.
void timedPass() {
    // Setting the tick to its limit makes the next tick run a pass without stepping through the
    // earlier ticks.
    glngRefreshTick = glngRefreshTickLimit;
    tmrRefreshData_Timer();
}

TEST_F(RefreshPassTest, ATimedPassReadsAgainOnlyAfterAChangeToTheFileOrTheDay) {
    ASSERT_TRUE(connectAsProfile());
    QStringList log;
    CountingWindow window(log, "w");
    // What the window was asked and whether the status watches ran.
    const auto pass = [&] {
        log.clear();
        neighbours.take();
        timedPass();
        return log + neighbours.take().filter("checkStatusWatches");
    };
    const QStringList read{"refresh w", "checkStatusWatches"};
    const QStringList kept{"tick w"};
    EXPECT_EQ(pass(), kept) << "nothing changed since the connect's pass";
    EXPECT_EQ(glngRefreshCount, 2);
    EXPECT_EQ(glngRefreshTick, 0);

    const QString bob = QString::number(bo);
    // Another connection's write, this client's own executeSQL and a day passing on the clock each
    // make the next timed pass read and the one after keep. The memo shows the read reached the
    // file.
    const struct {
        const char* change;
        std::function<bool()> make;
        QString memo;
    } cases[] = {
        {"another client's write", [&] { return db.execute({"UPDATE E SET E11 = 'away' WHERE E3 = " + bob}); }, "away"},
        {"this client's own write", [&] { return executeSQL("UPDATE E SET E11 = 'back' WHERE E3 = " + bob); }, "back"},
        {"a new day",
         [&] {
             clock.advanceSeconds(24 * 3600);
             return true;
         },
         "back"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make()) << c.change;
        EXPECT_EQ(pass(), read) << c.change;
        EXPECT_EQ(getUserMemo("Bo Chan"), c.memo) << c.change;
        EXPECT_EQ(pass(), kept) << c.change;
    }
    // A pass the program asks for reads whatever happened.
    log.clear();
    // A pass the program asks for refreshes the window with no change since the last read.
    formRefreshAll(false);
    EXPECT_EQ(log, QStringList{"refresh w"});
}

// A window whose next refresh has its read refused, as a lock not had in time or an I/O error would; the window
// traps it and keeps what it showed.
class RefusedReadWindow : public CountingWindow {
public:
    using CountingWindow::CountingWindow;
    // The query on a missing table fails inside trapped, so the refusal is caught and the window
    // still logs its refresh.
    void formRefresh() override {
        if (refuseNext)
            trapped("RefusedReadWindow", [] { gcnDatabase.query("SELECT * FROM Missing"); });
        refuseNext = false;
        CountingWindow::formRefresh();
    }
    bool refuseNext = false;
};

TEST_F(RefreshPassTest, ATimedPassAfterARefusedReadReadsAgain) {
    ASSERT_TRUE(connectAsProfile());
    QStringList log;
    RefusedReadWindow window(log, "w");
    window.refuseNext = true;
    // The trapped failure marks this pass's read as refused, so the next timed pass reads again
    // and the one after keeps.
    formRefreshAll(false);
    log.clear();
    timedPass();
    EXPECT_EQ(log, QStringList{"refresh w"}) << "the read that was refused is retried";
    log.clear();
    timedPass();
    EXPECT_EQ(log, QStringList{"tick w"}) << "a read that went through is kept";
}

TEST_F(RefreshPassTest, AKeptPassBindsTheSocketOnceItsPortComesFree) {
    if (!attachSocket())
        GTEST_SKIP() << "the socket is bound only inside the isolated test network";
    // The fixture's port is bound first without sharing, so the client's socket cannot bind during
    // the connect or the first pass.
    QUdpSocket holder;
    ASSERT_TRUE(holder.bind(QHostAddress::AnyIPv4, quint16(socketPort()), QAbstractSocket::DontShareAddress));
    ASSERT_TRUE(connectAsProfile());
    QStringList log;
    CountingWindow window(log, "w");
    timedPass();
    ASSERT_FALSE(winsockUDPSendReceive()->isBound()) << "another program holds the port";
    // Once the port is free, a kept pass binds it even though the window is only ticked.
    holder.close();
    log.clear();
    timedPass();
    EXPECT_EQ(log, QStringList{"tick w"});
    EXPECT_EQ(winsockUDPSendReceive()->localPort(), socketPort());
}

TEST_F(RefreshPassTest, AKeptPassRestoresTheStartAtLoginEntryAndTheProfile) {
    writeProfile("STARTWITHWINDOWS=True\n");
    ASSERT_TRUE(connectAsProfile());
    // The guard removes the start-at-login entry however the test ends.
    const auto cleanUp = qScopeGuard([] { removeStartWithWindows(); });
    QStringList log;
    CountingWindow window(log, "w");
    timedPass();
    // Each removal is undone by the next kept pass, which only ticks the window. That pass writes
    // the entry again, rewrites the profile with the start flag, and refills an emptied profile
    // with the database path.
    const struct {
        const char* change;
        std::function<bool()> make;
        std::function<bool()> restored;
    } cases[] = {
        {"the entry removed", [] { return removeStartWithWindows(); }, [] { return isStartWithWindows(); }},
        {"the profile removed", [&] { return QFile::remove(iniPath()); },
         [&] { return readFile(iniPath()).contains("STARTWITHWINDOWS=True"); }},
        {"the profile emptied", [&] { return QFile(iniPath()).resize(0); },
         [&] { return readFile(iniPath()).contains("DBLOCATION=" + db.path.toUtf8()); }},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(c.make()) << c.change;
        ASSERT_FALSE(c.restored()) << c.change;
        log.clear();
        timedPass();
        EXPECT_EQ(log, QStringList{"tick w"}) << c.change;
        EXPECT_TRUE(c.restored()) << c.change;
    }
}

TEST_F(RefreshPassTest, AKeptPassShowsWhatAFullPassShowsTimeTillIncluded) {
    ASSERT_TRUE(connectAsProfile());
    frmTable table;
    table.show();
    // Reads the status columns 0 to kStatusColumns inclusive, each joined into one text.
    const auto shown = [&table] {
        const ListGrid* grid = table.findChild<ListGrid*>("grdDataGrid");
        QStringList columns;
        for (int column = 0; column <= kStatusColumns; ++column)
            columns << gridColumn(grid, column).join(u'|');
        return columns;
    };
    // Takes what the kept pass showed, runs a full pass and requires the same grid.
    const auto expectAsFullPass = [&](const char* after) {
        const QStringList seen = shown();
        formRefreshAll(false);
        EXPECT_EQ(seen, shown()) << after;
        return seen;
    };
    // Bo goes OUT until 10:30 AM with memo Lunch. At 09:05 that is 85 minutes, shown as 1.4 hr(s);
    // half an hour later, 9:35 to 10:30 is 55 minutes.
    ASSERT_TRUE(
        db.execute({"UPDATE E SET E13 = 'OUT', E2 = '10:30 AM', E11 = 'Lunch' WHERE E3 = " + QString::number(bo)}));
    timedPass();
    const QStringList changed = expectAsFullPass("another client's write");
    EXPECT_TRUE(changed.join(u'|').contains("Lunch"));
    EXPECT_TRUE(changed.join(u'|').contains("1.4 hr(s).")) << "9:05 till 10:30";

    clock.advanceSeconds(30 * 60);
    timedPass();
    const QStringList later = expectAsFullPass("half an hour");
    EXPECT_TRUE(later.join(u'|').contains("55 min(s).")) << "9:35 till 10:30";
}

TEST_F(RefreshPassTest, AFileReplacedByARenamedCopyIsReconnectedAndWrittenTo) {
    ASSERT_TRUE(connectAsProfile());
    const QString bob = QString::number(bo);
    // Once the copy replaces the file, the timed pass loses the connection and shows one box.
    restoreRenamedCopy("restored");
    timedPass();
    EXPECT_EQ(boxes.texts(), QStringList(kConnectionLostText));
    EXPECT_FALSE(gcnDatabase.isOpen());

    // The next tick reconnects to the new file: Bo's memo is the restored one and a write reaches
    // it.
    tmrRefreshData_Timer();
    ASSERT_TRUE(gcnDatabase.isOpen());
    EXPECT_EQ(getUserMemo("Bo Chan"), "restored");
    EXPECT_TRUE(executeSQL("UPDATE E SET E11 = 'written' WHERE E3 = " + bob));
    EXPECT_EQ(db.cell("SELECT E11 FROM E WHERE E3 = " + bob), "written");
}

// A write refused because the file was replaced takes the client offline as soon as the event loop runs, before
// any pass; the write itself fails as it did, and the timer reconnects to the restored file.
TEST_F(RefreshPassTest, AWriteToAReplacedFileLosesTheConnectionAtOnce) {
    // Without the socket no token is claimed, so the holder checks run only when it attached.
    const bool tokenSent = attachSocket();
    ASSERT_TRUE(connectAsProfile());
    if (tokenSent) {
        ASSERT_TRUE(gbolTokenHolder);
    }
    const QString bob = QString::number(bo);
    restoreRenamedCopy("restored");
    neighbours.take();
    boxes.clear();

    // Each refused write reports its SQLite code and message but leaves the connection open.
    EXPECT_FALSE(executeSQL("UPDATE E SET E11 = 'lost' WHERE E3 = " + bob));
    EXPECT_FALSE(executeSQL("UPDATE E SET E11 = 'lost again' WHERE E3 = " + bob));
    const QString refused = QString::number(SQLITE_READONLY_DBMOVED) + "    attempt to write a readonly database";
    EXPECT_EQ(boxes.texts(), QStringList({refused, refused}));
    EXPECT_TRUE(gcnDatabase.isOpen()) << "never closed inside the statement's caller";

    // Delivering queued meta calls runs the disconnect: the lost-connection box, OFFLINE, the
    // token dropped, and no pass run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    EXPECT_EQ(boxes.texts(), QStringList({refused, refused, kConnectionLostText}));
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_EQ(mainView().panel(MainView::Connection), "OFFLINE");
    if (tokenSent) {
        EXPECT_FALSE(gbolTokenHolder);
    }
    EXPECT_FALSE(neighbours.take().contains("saveWindowLayout")) << "no pass ran";

    // One tick reconnects to the restored file, which then takes writes.
    tmrRefreshData_Timer();
    ASSERT_TRUE(gcnDatabase.isOpen());
    EXPECT_EQ(getUserMemo("Bo Chan"), "restored");
    EXPECT_TRUE(executeSQL("UPDATE E SET E11 = 'written' WHERE E3 = " + bob));
    EXPECT_EQ(db.cell("SELECT E11 FROM E WHERE E3 = " + bob), "written");
}

} // namespace
