// The program as a user runs it, on a screen with a window manager, ended after its login in ways it did not ask
// for: the user logged in is logged out once, and the run ends with the close's status where a close could run.
#include "mainwindow/annandbo.h"
#include "placedprogram.h"
#include "platform/udpsocket.h"
#include "platform/userstore.h"
#include "posting/postnotes.h"
#include "startup/registryvalues.h"
#include "support/dictionaryfixture.h"
#include "support/managedscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTest>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>

namespace {

class ProgramEndTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
        if (const QStringList missing = ManagedScreen::missingTools(); !missing.isEmpty())
            GTEST_SKIP() << "not installed: " << missing.join(", ").toStdString();
        buildDictionaryOnce();
        const qint32 ann = buildAnnAndBo(db, 20000 + qint32((QCoreApplication::applicationPid() + 6151) % 20000));
        ASSERT_GT(ann, 0);
        bo = ann + 1;
        // A normal window, so that the close has a layout to store.
        ASSERT_TRUE(desk.addToProfile("StartupMode=0\n"));
        // The profile names Bo; the user values say he was the last to log in here.
        UserValueStore* before = setUserValueStore(&values);
        const bool lastUser = setRegLastUserID(bo);
        setUserValueStore(before);
        ASSERT_TRUE(lastUser);
        screen = std::make_unique<ManagedScreen>();
        ASSERT_TRUE(screen->managed()) << "no window manager on the virtual screen";
        ASSERT_TRUE(program.placed());
    }

    // Bo's unread notes, from himself, stored before the start.
    void storeUnreadNotes(int count) {
        ASSERT_TRUE(connectSharedDatabase(db.path));
        for (int n = 0; n < count; ++n)
            EXPECT_TRUE(insertNote(bo, bo, QStringLiteral("Note %1").arg(n), "Text", "09:00:00 AM", "01/05/2026", 0));
        disconnectSharedDatabase();
    }

    // Starts the program and waits until it shows a window whose title matches.
    void startUntilShown(const QString& title) {
        ASSERT_TRUE(program.start("127.0.0.53", screen->display()));
        const auto shown = [&] {
            QString windows;
            return runs("xdotool", {"search", "--onlyvisible", "--name", title}, screen->display(), &windows) &&
                   !windows.trimmed().isEmpty();
        };
        ASSERT_TRUE(QTest::qWaitFor(shown, 90000)) << log().toStdString();
    }

    bool ended() {
        return QTest::qWaitFor([&] { return program.process().state() == QProcess::NotRunning; }, 60000);
    }

    QString log() const {
        QFile file(desk.path("program") + "/LogFile.txt");
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    QString status() const { return db.cell("SELECT E13 FROM E WHERE E3 = " + QString::number(bo)); }

    void expectLoggedOutOnce() const {
        EXPECT_EQ(log().count("AutoLog: OUT"), 1) << log().toStdString();
        EXPECT_EQ(status(), "OUT");
    }

    // The window layout as the run left it in Bo's values.
    QString storedLayout() {
        UserValueStore* before = setUserValueStore(&values);
        const QString layout = getRegWindowLayout();
        setUserValueStore(before);
        return layout;
    }

    BuiltDatabase db;
    Desk desk{db.path, "Bo Chan"};
    FileUserValueStore values{desk.path("config") + "/Varnel/Brevantix/uservalues.json"};
    PlacedProgram program{desk};
    std::unique_ptr<ManagedScreen> screen;
    qint32 bo = 0;
};

// The login stored the AutoLog IN before the start asks about the unread messages; the display goes while it asks.
TEST_F(ProgramEndTest, ADisplayLostAtTheStartsMessagesQuestionLogsTheUserOut) {
    storeUnreadNotes(3);
    // The question, titled with the program's name alone (the main window's title goes on); the login stored the
    // AutoLog IN before it asked.
    startUntilShown("^Brevantix$");
    screen->lose();
    ASSERT_TRUE(ended());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit) << "a crash";
    expectLoggedOutOnce();
}

// As a session's end sends them: SIGTERM and SIGHUP together are one request, and the close runs to its end.
TEST_F(ProgramEndTest, TerminateAndHangUpTogetherCloseOnceWithTheClosesStatus) {
    startUntilShown("^Brevantix - ");
    ASSERT_TRUE(QTest::qWaitFor([&] { return log().contains("Action: 'AutoLog: IN'"); }, 30000)) << "logged in";
    ASSERT_EQ(::kill(program.pid(), SIGTERM), 0);
    ASSERT_EQ(::kill(program.pid(), SIGHUP), 0);
    ASSERT_TRUE(ended());
    EXPECT_EQ(program.process().exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process().exitCode(), 0) << "ended at once, as by a second request";
    expectLoggedOutOnce();
    EXPECT_TRUE(storedLayout().contains("frmMain|")) << storedLayout().toStdString();
}

} // namespace
