/*
 * Tests startProgram from the command line through to running windows. It checks the switches, the
 * profile, the database connection and which windows are left open, using Workstation's recorded
 * boxes and chooser. Each start goes through a SingleInstance bound to a temporary runtime
 * directory, except in the test that needs the program's own. TearDown ends the program before the
 * base fixture is torn down. StartOutcome tells a running program from one that ended during
 * start.
 */
#include "support/workstation.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "platform/singleinstance.h"
#include "session/runstate.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"
#include "startup/registryvalues.h"
#include "startup/widgets/frmSplash.h"
#include "support/textfit.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>

namespace {

class ProgramStart : public Workstation {
protected:
    void TearDown() override {
        // The program is ended first so its windows and connection close before the base fixture
        // removes what they use.
        endProgram();
        Workstation::TearDown();
    }
    StartOutcome start(const QStringList& switches) {
        return startProgram(QStringList{"brevantix"} + switches, instance);
    }

    QTemporaryDir runtime;
    // Members are built in declaration order, so runtime exists before instance is given its path.
    SingleInstance instance{runtime.path()};
};

TEST_F(ProgramStart, FirstStartWithoutAProfile) {
    boxes.messageAnswers = {BoxResult::Yes};
    files.answers = {db.path};
    // The first-start question is answered Yes and the chooser returns the database, so the
    // profile is created and the main window appears.
    ASSERT_EQ(start({}), StartOutcome::Running);
    ASSERT_TRUE(gfrmMain);
    EXPECT_TRUE(gfrmMain->isVisible());
    EXPECT_TRUE(readFile(iniPath()).contains("DBLOCATION=" + db.path.toUtf8()));
    // A new database has no users and runs without one only when allowed: the
    // user is asked for first.
    EXPECT_TRUE(boxes.texts().contains("<NO USER> logins are disabled."));
    EXPECT_EQ(boxes.texts().last(), "Error: Could not establish database connection.");
    EXPECT_FALSE(gcnDatabase.isOpen());
}

TEST_F(ProgramStart, StartOnAValidDatabase) {
    // A user is added and stored as the last user, then the shared connection is dropped so
    // startProgram opens its own.
    connect();
    ASSERT_TRUE(setRegLastUserID(addUser("Ann", "Lee")));
    disconnectSharedDatabase();
    writeIni("[Main]\nDBLOCATION=" + db.path.toUtf8() + "\nDEFAULTUSER=Ann Lee\n");
    ASSERT_EQ(start({}), StartOutcome::Running);
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(gcnDatabase.isOpen());
    // The stored default user is matched in the database and is shown with the last name first.
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, "Lee, Ann");
    ASSERT_TRUE(gfrmSplash);
    EXPECT_TRUE(gfrmSplash->isVisible());
    // The status label changes after start returns, so the test polls until it reads "Online".
    EXPECT_TRUE(QTest::qWaitFor([] { return gfrmSplash->findChild<QLabel*>("lblStatus")->text() == "Online"; }));
    EXPECT_TRUE(textsFit(gfrmSplash));
    // The main window is waited on until it is at least as wide as its minimum size hint before
    // its texts are checked.
    gfrmMain->showNormal(); // as the user sees it once restored
    EXPECT_TRUE(QTest::qWaitFor([] { return gfrmMain->width() >= gfrmMain->minimumSizeHint().width(); }));
    EXPECT_TRUE(textsFit(gfrmMain));
    EXPECT_EQ(gfrmMain->findChild<QAction*>("mnuControlsFor")->text(), "Controls For: Lee, Ann");
}

TEST_F(ProgramStart, NoUserAndQuiet) {
    // A missing database with both switches gives no box and no chooser: the program stays offline
    // but still shows the main window.
    writeIni("[Main]\nDBLOCATION=" + programPath("gone.dat").toUtf8() + "\nDEFAULTUSER=Ann Lee\n");
    ASSERT_EQ(start({"-NoUser", "-Quiet"}), StartOutcome::Running);
    EXPECT_TRUE(gbolNoUser);
    EXPECT_TRUE(gbolQuiet);
    EXPECT_TRUE(boxes.messages.isEmpty()) << boxes.texts().join('\n').toStdString();
    EXPECT_TRUE(files.requests.isEmpty());
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_TRUE(gfrmMain->isVisible());

    // On a database, -NoUser runs as "<NO USER>" when the database allows it.
    endProgram();
    ASSERT_TRUE(db.execute({"UPDATE A SET A76 = 1"}));
    writeIni("[Main]\nDBLOCATION=" + db.path.toUtf8() + "\nDEFAULTUSER=Ann Lee\n");
    // The switch is matched in any case.
    ASSERT_EQ(start({"-nouser"}), StartOutcome::Running);
    EXPECT_TRUE(gcnDatabase.isOpen()) << boxes.texts().join('\n').toStdString();
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, "<NO USER>");
    EXPECT_TRUE(readFile(iniPath()).contains("DEFAULTUSER=Ann Lee")); // left alone
}

TEST_F(ProgramStart, UninstallShowsNoWindow) {
    // The uninstall switch ends the start with no window and no box.
    EXPECT_EQ(start({"-Uninstall"}), StartOutcome::Ended);
    EXPECT_FALSE(gfrmMain);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(ProgramStart, MinimisedToATrayThatIsNotThereStaysReachable) {
    connect();
    ASSERT_TRUE(setRegLastUserID(addUser("Ann", "Lee")));
    disconnectSharedDatabase();
    // STARTUPMODE=1 together with SYSTRAY=True starts the window minimised.
    writeIni("[Main]\nDBLOCATION=" + db.path.toUtf8() + "\nDEFAULTUSER=Ann Lee\nSTARTUPMODE=1\nSYSTRAY=True\n");
    ASSERT_EQ(start({}), StartOutcome::Running);
    EXPECT_TRUE(gfrmMain->isVisible()); // offscreen has no tray
    EXPECT_TRUE(gfrmMain->isMinimized());
    // A second copy's request brings it back.
    SingleInstance second(runtime.path());
    // A second SingleInstance on the same runtime path sends its request to the running copy; the
    // test waits up to 3000 ms for the window to be restored.
    ASSERT_TRUE(second.notifyRunningCopy());
    EXPECT_TRUE(QTest::qWaitFor([] { return !gfrmMain->isMinimized(); }, 3000));
}

TEST_F(ProgramStart, SecondCopyEndsAndLeavesTheFirstRunning) {
    // The real program as the first copy, waiting in its database choice.
    writeIni("[Main]\nDBLOCATION=\n");
    QProcess first;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform lets the child process run without a display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    first.setProcessEnvironment(env);
    first.start(QStringLiteral(BREVANTIX_BINARY_DIR) + "/brevantix", {"-Profile", iniPath()});
    ASSERT_TRUE(first.waitForStarted(10000));
    const QString runtimeDir = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    // The socket file in the runtime location appearing shows the first copy holds the
    // single-instance slot.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(runtimeDir + "/BrevantixMutex.socket"); }, 10000));

    SingleInstance mine; // the user's own session, as the program uses it
    // Starting against the running copy ends at once with a critical box and no main window.
    EXPECT_EQ(startProgram({"brevantix"}, mine), StartOutcome::Ended);
    EXPECT_EQ(boxes.texts(), QStringList("The Brevantix is already running."));
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Critical);
    EXPECT_FALSE(gfrmMain);
    // Not finishing within 500 ms shows the first copy is still running.
    EXPECT_FALSE(first.waitForFinished(500)); // the first copy goes on
    first.kill();
    first.waitForFinished(5000);
}

} // namespace
