// The system ends a running workstation by a signal, as kill, a service manager, a logout or a shutdown do: the
// program closes through its closing steps, as a close it did not ask for.
#include "annandbo.h"
#include "net/replayjournal.h"
#include "platform/terminationsignals.h"
#include "platform/udpsocket.h"
#include "support/desk.h"
#include "support/lineclient.h"
#include "support/managedscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <csignal>
#include <gtest/gtest.h>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

namespace {

class SignalCloseTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
        ann = buildAnnAndBo(db, 20000 + qint32((QCoreApplication::applicationPid() + 7919) % 20000));
        ASSERT_GT(ann, 0);
        bo = ann + 1;
        // Bo's window starts as a normal window, so that the close has a layout to store.
        ASSERT_TRUE(boDesk.addToProfile("StartupMode=0\n"));
    }

    std::unique_ptr<LineClient> start(const Desk& desk, qint32 user, const QString& address) {
        return start(desk, user, desk.environment(address));
    }
    std::unique_ptr<LineClient> start(const Desk& desk, qint32 user, const QProcessEnvironment& environment) {
        auto client = std::make_unique<LineClient>(
            BREVANTIX_MAINCLIENT, QStringList{desk.path("program"), QString::number(user)}, environment);
        EXPECT_EQ(client->expect("ready", 20000), "ready");
        EXPECT_TRUE(client->stateUntil("online=1").contains("online=1"));
        return client;
    }

    QString boStatus() const { return db.cell("SELECT E13 FROM E WHERE E3 = " + QString::number(bo)); }
    QString boLog() const {
        QFile log(boDesk.path("program") + "/LogFile.txt");
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    // The action line of the log's last entry.
    QString boLastAction() const {
        const QStringList actions = boLog().split("\r\n").filter(QRegularExpression("^Action: "));
        return actions.isEmpty() ? QString() : actions.last();
    }

    // The close logged the user out once, as its last action.
    void expectLoggedOutOnce() const {
        EXPECT_EQ(boLastAction(), "Action: 'AutoLog: OUT'") << boLog().toStdString();
        EXPECT_EQ(boLog().count("AutoLog: OUT"), 1) << "one close";
        EXPECT_EQ(boStatus(), "OUT");
    }

    // The window layout that the next run finds: stored by a close that ran to its end.
    QString storedLayout(const QString& address) {
        const auto boClient = start(boDesk, bo, address);
        boClient->send("layout");
        return boClient->expect("layout");
    }

    // The process ended by exit(1) from inside its run, not by a crash, and logged the user out once.
    void expectEndedByExitAndLoggedOutOnce(LineClient& client) const {
        ASSERT_TRUE(client.finished(10000));
        EXPECT_EQ(client.exitCode(), 1) << "a crash has no exit code";
        expectLoggedOutOnce();
    }

    BuiltDatabase db;
    Desk annDesk{db.path, "Ann Lee"};
    Desk boDesk{db.path, "Bo Chan"};
    qint32 ann = 0;
    qint32 bo = 0;
};

TEST_F(SignalCloseTest, ASignalClosesAsAnOtherCauseAndKeepsWhatWasHeardAndTheLayout) {
    auto annClient = start(annDesk, ann, "127.0.0.41");
    auto boClient = start(boDesk, bo, "127.0.0.42");
    ASSERT_TRUE(boLog().contains("Action: 'AutoLog: IN'")) << boLog().toStdString();

    // A note heard, then at once the signal: inside the second the memory waits before it writes, and before the
    // note opens.
    const auto heard = [&] {
        boClient->send("heard");
        return boClient->expect("heard ").mid(6).toInt();
    };
    const int before = heard();
    annClient->send("note " + QString::number(bo));
    QElapsedTimer waited;
    waited.start();
    int accepted = before;
    while (accepted == before && waited.elapsed() < 10000) {
        QThread::msleep(5);
        accepted = heard();
    }
    ASSERT_GT(accepted, before);
    ASSERT_TRUE(boClient->signal(SIGTERM));
    EXPECT_EQ(boClient->expect("bye", 10000), "bye");
    ASSERT_TRUE(boClient->finished(5000));
    EXPECT_EQ(boClient->exitCode(), 0);
    EXPECT_EQ(boLastAction(), "Action: 'AutoLog: OUT'") << boLog().toStdString();
    EXPECT_EQ(boStatus(), "OUT");

    // The memory of accepted datagrams holds every one accepted, the note's announcement with them, so that no
    // copy of them acts after the restart.
    const QList<ReplayRecord> memory =
        ReplayJournal(boDesk.path("data") + "/Varnel/Brevantix/accepted-notifications.dat").load();
    EXPECT_GE(std::count_if(memory.begin(), memory.end(),
                            [](const ReplayRecord& r) { return r.kind == ReplayRecord::Accepted; }),
              accepted);

    const QString layout = storedLayout("127.0.0.42");
    EXPECT_TRUE(layout.contains("frmMain|")) << layout.toStdString();
}

TEST_F(SignalCloseTest, ASignalCancelsTheModalWindowInFront) {
    auto boClient = start(boDesk, bo, "127.0.0.43");
    boClient->send("modal");
    ASSERT_EQ(boClient->expect("modal shown", 5000), "modal shown");
    ASSERT_TRUE(boClient->signal(SIGHUP));
    EXPECT_EQ(boClient->expect("modal ended", 5000), "modal ended 0");
    EXPECT_EQ(boClient->expect("bye", 10000), "bye");
    ASSERT_TRUE(boClient->finished(5000));
    EXPECT_EQ(boClient->exitCode(), 0);
    expectLoggedOutOnce();
}

TEST_F(SignalCloseTest, ASignalAfterTheCloseFindsTheSignalsStillHandledAndTheProcessEndsWithTheClosesStatus) {
    auto boClient = start(boDesk, bo, "127.0.0.49");
    boClient->send("linger");
    boClient->state(); // the linger is armed
    ASSERT_TRUE(boClient->signal(SIGTERM));
    ASSERT_EQ(boClient->expect("lingering", 10000), "lingering"); // main is done and its objects are gone
    ASSERT_TRUE(boClient->signal(SIGTERM));
    ASSERT_TRUE(boClient->finished(5000));
    EXPECT_EQ(boClient->exitCode(), 0) << "not ended by the second signal";
    expectLoggedOutOnce();
}

TEST_F(SignalCloseTest, AnExitFromInsideTheRunClosesWithoutACrashAndLogsOut) {
    auto boClient = start(boDesk, bo, "127.0.0.44");
    ASSERT_TRUE(boLog().contains("Action: 'AutoLog: IN'")) << boLog().toStdString();
    boClient->send("quit 1");
    expectEndedByExitAndLoggedOutOnce(*boClient);
}

TEST_F(SignalCloseTest, LosingTheDisplayEndsWithoutACrashAndLogsOut) {
    if (const QStringList missing = ManagedScreen::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.join(", ").toStdString();
    ManagedScreen screen;
    ASSERT_TRUE(screen.managed());
    QProcessEnvironment env = boDesk.environment("127.0.0.48");
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", screen.display());
    auto boClient = start(boDesk, bo, env);
    screen.lose();
    expectEndedByExitAndLoggedOutOnce(*boClient);
}

TEST_F(SignalCloseTest, AWindowShownAfterASignalThatTheLoopHasNotReadStaysOffTheScreen) {
    auto boClient = start(boDesk, bo, "127.0.0.50");
    boClient->send("signalshow");
    EXPECT_EQ(boClient->expect("bye", 10000), "bye");
    ASSERT_TRUE(boClient->finished(5000));
    EXPECT_EQ(boClient->exitCode(), 0);
    const QStringList said = boClient->unread();
    EXPECT_TRUE(said.filter("shown afterSignal").isEmpty()) << said.join('\n').toStdString();
    expectLoggedOutOnce();
}

// A second signal while the close waits for a window that will not end.
struct SecondSignalCase {
    const char* name;
    int first;
    int second;
    int exitCode;
    bool closeRanToItsEnd; // it said "bye" and stored the layout
};

class SecondSignalTest : public SignalCloseTest, public testing::WithParamInterface<SecondSignalCase> {};

TEST_P(SecondSignalTest, EndsTheWaitingCloseAtOnceOnlyWhenTheFirstComesAgain) {
    const SecondSignalCase& c = GetParam();
    auto boClient = start(boDesk, bo, "127.0.0.45");
    boClient->send("stubborn");
    ASSERT_EQ(boClient->expect("stubborn shown", 5000), "stubborn shown");
    ASSERT_TRUE(boClient->signal(c.first));
    // The close has begun once it tries to end the window; on a busy machine that may take a while.
    ASSERT_EQ(boClient->expect("stubborn escaped", 20000), "stubborn escaped");
    ASSERT_TRUE(boClient->signal(c.second));
    ASSERT_TRUE(boClient->finished(10000));
    EXPECT_EQ(boClient->exitCode(), c.exitCode) << "a crash has no exit code";
    EXPECT_EQ(boClient->unread().contains("bye"), c.closeRanToItsEnd) << boClient->unread().join('\n').toStdString();
    expectLoggedOutOnce();
    const QString layout = storedLayout("127.0.0.45");
    EXPECT_EQ(layout.contains("frmMain|"), c.closeRanToItsEnd) << layout.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    WhileTheCloseWaits, SecondSignalTest,
    testing::Values(
        // The window steps are not waited for; the closing steps that need no window run at the exit.
        SecondSignalCase{"SameSignalAgainEndsAtOnce", SIGINT, SIGINT, 1, false},
        // A session's end whose hang-up comes late: still the one request, and the close runs to its end.
        SecondSignalCase{"HangUpAfterTerminateIsTheSameRequest", SIGTERM, SIGHUP, 0, true}),
    [](const testing::TestParamInfo<SecondSignalCase>& info) { return std::string(info.param.name); });

// The file dialog asks whether to delete a file, and a signal comes: the question gets the user's Escape, so the
// file stays, and the close runs on.
TEST(SignalAtAQuestionOfTheFileDialog, KeepsTheFile) {
    if (!onlyLoopbackNetwork())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    BuiltDatabase db;
    ASSERT_GT(buildAnnAndBo(db, 20000 + qint32((QCoreApplication::applicationPid() + 4243) % 20000)), 0);
    Desk desk{db.path, "Ann Lee"};
    ASSERT_TRUE(QFile::remove(desk.path("program") + "/Brevantix.ini"));
    const QString kept = desk.path("home") + "/keep.dat";
    QFile file(kept);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.write("data") == 4);
    file.close();
    QProcessEnvironment env = desk.environment("127.0.0.47");
    env.insert("BREVANTIX_SHOWN_BOXES", "1");

    LineClient client(BREVANTIX_MAINCLIENT, QStringList{desk.path("program"), "999"}, env);
    for (const auto& [line, command] :
         std::vector<std::pair<const char*, QString>>{{"box A profile has not been configured", "click Yes"},
                                                      {"box Would you like to create a new database?", "click Yes"},
                                                      {"shown frmDbSetupWizard", "click cmdBrowse"},
                                                      {"shown QFileDialog", "delete " + kept}}) {
        ASSERT_TRUE(client.expect(line, 20000).startsWith(line)) << line << "\n"
                                                                 << client.unread().join('\n').toStdString();
        client.send(command);
    }
    const QString question = "shown QMessageBox Are you sure you want to delete 'keep.dat'?";
    ASSERT_EQ(client.expect(question, 10000), question) << client.unread().join('\n').toStdString();
    ASSERT_TRUE(client.signal(SIGTERM));
    EXPECT_EQ(client.expect("bye", 5000), "bye") << client.unread().join('\n').toStdString();
    ASSERT_TRUE(client.finished(5000));
    EXPECT_EQ(client.exitCode(), 0);
    EXPECT_TRUE(QFile::exists(kept));
}

// How the program is ended while the start waits at its window.
enum class Ending {
    Signal,               // one signal
    SecondSignal,         // a second signal 10 ms after the first
    LostDisplay,          // the X server goes
    LostDisplayAndSignal, // the X server and the program are ended together, as at a session's end
};

// A start that stops at one of its windows, maybe with a window of its own over it: the signal or the lost display
// there ends the program without a crash, and nothing of the start shows or is written after it.
struct StartupWindowCase {
    const char* name;
    bool profile; // the workstation has its profile
    bool users;   // the database has users
    const char* user;
    const char* window; // the window in front when the signal comes
    // The way there with the boxes shown as windows: on the next line that starts with the first text (none: at
    // once), the second goes to the start as a command. Without steps the boxes answer unseen.
    std::vector<std::pair<const char*, const char*>> steps = {};
    bool managed = false; // on a screen with a window manager, not offscreen
    Ending ending = Ending::Signal;
};

// Ends the program as the case says.
void end(LineClient& client, ManagedScreen* screen, Ending ending) {
    if (ending == Ending::LostDisplay || ending == Ending::LostDisplayAndSignal)
        screen->lose();
    if (ending == Ending::LostDisplay)
        return;
    ASSERT_TRUE(client.signal(SIGTERM));
    if (ending == Ending::SecondSignal) {
        QThread::msleep(10);
        client.signal(SIGTERM); // false when the first one's close was done already
    }
}

class SignalDuringStartupTest : public testing::TestWithParam<StartupWindowCase> {};

TEST_P(SignalDuringStartupTest, EndsTheProgramAndShowsNothingMore) {
    if (!onlyLoopbackNetwork())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    const StartupWindowCase& c = GetParam();
    BuiltDatabase db;
    const qint32 port = 20000 + qint32((QCoreApplication::applicationPid() + 4241) % 20000);
    if (c.users) {
        ASSERT_GT(buildAnnAndBo(db, port), 0);
    } else {
        ASSERT_TRUE(db.build() && db.execute({"UPDATE A SET A24 = " + QString::number(port)}));
    }
    const QString usersBefore = db.cell("SELECT COUNT(*) FROM E");
    Desk desk{db.path, c.user};
    if (!c.profile) {
        ASSERT_TRUE(QFile::remove(desk.path("program") + "/Brevantix.ini"));
    }
    QProcessEnvironment env = desk.environment("127.0.0.46");
    if (!c.steps.empty())
        env.insert("BREVANTIX_SHOWN_BOXES", "1");
    std::unique_ptr<ManagedScreen> screen;
    if (c.managed) {
        if (const QStringList missing = ManagedScreen::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "not installed: " << missing.join(", ").toStdString();
        screen = std::make_unique<ManagedScreen>();
        ASSERT_TRUE(screen->managed());
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", screen->display());
    }

    LineClient client(BREVANTIX_MAINCLIENT, QStringList{desk.path("program"), "999"}, env);
    for (const auto& [line, command] : c.steps) {
        if (line) {
            ASSERT_TRUE(client.expect(line, 20000).startsWith(line)) << line << "\n"
                                                                     << client.unread().join('\n').toStdString();
        }
        client.send(command);
    }
    const QString front = QStringLiteral("shown ") + c.window;
    ASSERT_TRUE(client.expect(front, 20000).startsWith(front)) << client.unread().join('\n').toStdString();
    const qsizetype before = client.unread().size(); // what the start said up to now
    QElapsedTimer ending;
    ending.start();
    end(client, screen.get(), c.ending);
    if (c.ending == Ending::Signal) {
        EXPECT_EQ(client.expect("bye", 5000), "bye") << client.unread().join('\n').toStdString();
    }
    ASSERT_TRUE(client.finished(5000));
    EXPECT_LT(ending.elapsed(), 3000);
    // The close's status, or exit(1) from the display's end or the second signal; never a crash.
    if (c.ending == Ending::Signal) {
        EXPECT_EQ(client.exitCode(), 0);
    } else if (c.ending == Ending::LostDisplay) {
        EXPECT_EQ(client.exitCode(), 1);
    } else {
        EXPECT_TRUE(client.exitCode() == 0 || client.exitCode() == 1) << client.exitCode();
    }
    const QStringList later = client.unread().mid(before);
    EXPECT_TRUE(later.filter(QRegularExpression("^shown ")).isEmpty()) << later.join('\n').toStdString();
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM E"), usersBefore);
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM E WHERE E13 = \"IN\""), usersBefore) << "nobody was logged in or out";
    QFile log(desk.path("program") + "/LogFile.txt");
    EXPECT_FALSE(log.exists()) << (log.open(QIODevice::ReadOnly) ? log.readAll().toStdString() : "");
}

// No users: the boxes before the Add User Wizard, its first step, then Next with no names.
const std::vector<std::pair<const char*, const char*>> kToTheFirstNameBox = {
    {"box Error", "click OK"},          {"box There are no users", "click OK"},
    {"box The first user", "click OK"}, {"shown frmAddUserWizard", "click cmdNext"},
    {nullptr, "click cmdNext"},
};

INSTANTIATE_TEST_SUITE_P(
    StartupWindows, SignalDuringStartupTest,
    testing::Values(StartupWindowCase{"FirstStartDatabaseChoice", false, true, "Ann Lee", "QFileDialog"},
                    StartupWindowCase{"RequiredAddUserWizard", true, false, "Ann Lee", "frmAddUserWizard"},
                    StartupWindowCase{"DefaultUserPicker", true, true, "Zed Quill", "frmSetDefaultUser"},
                    StartupWindowCase{"BoxOverTheAddUserWizard", true, false, "Ann Lee",
                                      "QMessageBox Please enter a first name.", kToTheFirstNameBox},
                    StartupWindowCase{"BoxOverTheAddUserWizardOnAManagedScreen", true, false, "Ann Lee",
                                      "QMessageBox Please enter a first name.", kToTheFirstNameBox, true},
                    StartupWindowCase{"SecondSignalAtTheBoxOverTheAddUserWizard", true, false, "Ann Lee",
                                      "QMessageBox Please enter a first name.", kToTheFirstNameBox, false,
                                      Ending::SecondSignal},
                    StartupWindowCase{"LostDisplayUnderTheBoxOverTheAddUserWizard", true, false, "Ann Lee",
                                      "QMessageBox Please enter a first name.", kToTheFirstNameBox, true,
                                      Ending::LostDisplay},
                    StartupWindowCase{"LostDisplayAndSignalAtTheBoxOverTheAddUserWizard", true, false, "Ann Lee",
                                      "QMessageBox Please enter a first name.", kToTheFirstNameBox, true,
                                      Ending::LostDisplayAndSignal},
                    StartupWindowCase{"FileDialogOverTheSetupWizard",
                                      false,
                                      true,
                                      "Ann Lee",
                                      "QFileDialog",
                                      {{"box A profile has not been configured", "click Yes"},
                                       {"box Would you like to create a new database?", "click Yes"},
                                       {"shown frmDbSetupWizard", "click cmdBrowse"}}}),
    [](const testing::TestParamInfo<StartupWindowCase>& info) { return std::string(info.param.name); });

// Gives signals their default handling while it lives and then puts back what it found: a test program started
// under nohup or as a background job has some of them ignored, and the watcher rightly leaves those alone.
class DefaultHandling {
public:
    explicit DefaultHandling(std::initializer_list<int> signalNumbers) {
        struct sigaction fallback {};
        fallback.sa_handler = SIG_DFL;
        for (const int signalNumber : signalNumbers) {
            struct sigaction found {};
            if (::sigaction(signalNumber, &fallback, &found) == 0)
                m_found.emplace_back(signalNumber, found);
        }
    }
    ~DefaultHandling() {
        for (const auto& [signalNumber, found] : m_found)
            ::sigaction(signalNumber, &found, nullptr);
    }
    DefaultHandling(const DefaultHandling&) = delete;
    DefaultHandling& operator=(const DefaultHandling&) = delete;

private:
    std::vector<std::pair<int, struct sigaction>> m_found;
};

TEST(TerminationSignalsTest, SignalsReachTheEventLoopWhileWatchedAndEndTheProcessAgainAfterwards) {
    const DefaultHandling asFromATerminal{SIGINT, SIGHUP};
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGINT, nullptr, &before), 0);
    {
        TerminationSignals watched;
        ASSERT_TRUE(watched.isWatching());
        QSignalSpy arrivals(&watched, &TerminationSignals::arrived);
        ::raise(SIGINT);
        ::raise(SIGHUP);
        ASSERT_TRUE(arrivals.wait(2000));
        if (arrivals.size() < 2)
            arrivals.wait(500);
        ASSERT_EQ(arrivals.size(), 2);
        EXPECT_EQ(arrivals[0][0].toInt(), SIGINT);
        EXPECT_EQ(arrivals[1][0].toInt(), SIGHUP);
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGINT, nullptr, &after), 0);
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

// As nohup leaves the program: a signal ignored at the start stays ignored while the others are watched.
TEST(TerminationSignalsTest, ASignalIgnoredAtTheStartStaysIgnored) {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    struct sigaction before {};
    ASSERT_EQ(::sigaction(SIGHUP, &ignore, &before), 0);
    {
        TerminationSignals watched;
        ASSERT_TRUE(watched.isWatching());
        QSignalSpy arrivals(&watched, &TerminationSignals::arrived);
        ::raise(SIGHUP);
        ::raise(SIGTERM);
        ASSERT_TRUE(arrivals.wait(2000));
        QTest::qWait(100);
        ASSERT_EQ(arrivals.size(), 1);
        EXPECT_EQ(arrivals[0][0].toInt(), SIGTERM);
    }
    struct sigaction after {};
    ASSERT_EQ(::sigaction(SIGHUP, &before, &after), 0);
    EXPECT_EQ(after.sa_handler, SIG_IGN);
}

} // namespace
