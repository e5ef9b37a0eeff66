/*
 * Runs the program's real jobs through refresh passes and checks their effects on the database and
 * the activity log. InstalledProgramJobs, emplaced after the base SetUp, puts the program's own
 * status actions and jobs in the ports. It is reset before the base TearDown. AutoLogByID checks
 * that the status actions pick the signed-in user's own row when two users share a name.
 */
#include "db/globalrecordsets.h"
#include "db/sqlvalues.h"
#include "dictionary/adminfields.h"
#include "mainfixture.h"
#include "mainwindow/closing.h"
#include "mainwindow/programjobs.h"
#include "mainwindow/refreshpass.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "status/statusactions.h"
#include "support/connecteddatabase.h"
#include "support/shellrecorder.h"

#include <QFile>
#include <optional>

namespace {

// The main window's logic with the program's own status actions and jobs in its ports.
class ProgramJobs : public MainCoreTest {
protected:
    void SetUp() override {
        MainCoreTest::SetUp();
        jobs.emplace();
    }
    void TearDown() override {
        jobs.reset();
        MainCoreTest::TearDown();
    }

    // Reads the user's E13 column, where the jobs write IN and OUT.
    QString status(qint32 id) { return db.cell("SELECT E13 FROM E WHERE E3 = " + QString::number(id)); }
    std::optional<InstalledProgramJobs> jobs;
    // A log that does not exist yet reads as empty.
    QByteArray log() {
        QFile f(logPath);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    const QString logPath = programPath("Activity.txt");
    ShellRecorder shell;
};

// A55 is turned on with A56 naming the time host, and every user is set OUT, so only AutoLog can
// make anyone IN.
TEST_F(ProgramJobs, ThePassesRunTheJobsAndAutoLogActsOnTheCurrentUser) {
    ASSERT_TRUE(db.execute({"UPDATE A SET A55 = " + sqlNumber(fieldA55, 1) + ", A56 = " + sqlText(fieldA56, "timehost"),
                            "UPDATE E SET E13 = \"OUT\""}));
    writeProfile("AUTOLOG=True\nGENLOG=True\nLOGFILEPATH=" + logPath.toUtf8() + "\n");
    ASSERT_TRUE(connectAsProfile()) << boxes.texts().join('\n').toStdString();

    // Pass 1: AutoLog IN for Ann alone, with its entry, and the time command.
    EXPECT_EQ(status(ann), "IN");
    EXPECT_EQ(status(bo), "OUT");
    EXPECT_TRUE(log().contains("Action performed for: Lee, Ann    By: Lee, Ann\r\n")) << log().toStdString();
    EXPECT_TRUE(log().contains("Action: 'AutoLog: IN'\r\n"));
    // The time command is started as net time against the host from A56, written with a leading
    // double backslash.
    EXPECT_EQ(shell.started, QList<QStringList>({{"net", "time", "\\\\timehost"}}));

    // Pass 2: AutoDelete records its run on Ann's row.
    EXPECT_EQ(gobjMyPreferences.strAutoDeleteLastOccured, "");
    // Pass 2 stamps the fixed clock's time, 09:05:31 on 14 March 2024, in both the preferences and
    // Ann's row.
    formRefreshAll(false);
    EXPECT_EQ(gobjMyPreferences.strAutoDeleteLastOccured, "03/14/2024 09:05:31 AM");
    EXPECT_EQ(db.cell("SELECT E24 FROM E WHERE E3 = " + QString::number(ann)), "03/14/2024 09:05:31 AM");

    // Closing: AutoLog OUT with the program's exit code.
    EXPECT_TRUE(queryUnload(UnloadMode::Program));
    EXPECT_EQ(status(ann), "OUT");
    EXPECT_TRUE(log().endsWith("Action: 'AutoLog: OUT - Program Exit'\r\n"
                               "**********************End of Auto-generated Log Entry**********************\r\n\r\n"));
}

TEST_F(ProgramJobs, TheEighthPassKeepsTheLogsLastNinetyPercentOfItsMaximum) {
    // The trim keeps 900 bytes, which the test name gives as ninety percent of the maximum, so
    // MAXLOGFILESIZE=1 stands for 1000 bytes here.
    writeProfile("AUTOLOG=True\nGENLOG=True\nMAXLOGFILESIZE=1\nLOGFILEPATH=" + logPath.toUtf8() + "\n");
    ASSERT_TRUE(connectAsProfile()) << boxes.texts().join('\n').toStdString();
    // Four entries take the log past 1000 bytes before any trim.
    for (int i = 0; i < 4; ++i)
        passJobs().writeLogFile(20, "Lee, Ann", QString::number(i));
    const QByteArray before = log();
    ASSERT_GT(before.size(), 1000);
    // Passes up to 7 leave the log alone; the eighth cuts it to its last 900 bytes.
    while (glngRefreshCount < 7)
        formRefreshAll(false);
    EXPECT_EQ(log(), before);
    formRefreshAll(false);
    EXPECT_EQ(log(), before.right(900));
}

} // namespace

namespace {

// Two users named Dee Ray, the second signed in.
class AutoLogByID : public ConnectedDatabase {
protected:
    // Two users share the name Dee Ray, and both start at DND so a change to either row shows;
    // dee2 is the one signed in.
    void SetUp() override {
        ConnectedDatabase::SetUp();
        dee1 = addUser("Dee", "Ray");
        dee2 = addUser("Dee", "Ray");
        execute({"UPDATE E SET E13 = 'DND'"});
        logIn(dee2, "Ray, Dee");
        jobs.emplace();
    }
    void TearDown() override {
        jobs.reset();
        ConnectedDatabase::TearDown();
    }
    qint32 dee1 = 0, dee2 = 0;
    std::optional<InstalledProgramJobs> jobs;
};

TEST_F(AutoLogByID, TheCurrentUsersNameStandsForHisOwnId) {
    // For both IN and OUT, the shared name resolves to the signed-in user's ID, dee2, and never to
    // dee1.
    EXPECT_TRUE(statusBoard().actionIn("Ray, Dee"));
    EXPECT_EQ(userColumn(dee2, "E13"), "IN");
    EXPECT_EQ(userColumn(dee1, "E13"), "DND");
    EXPECT_TRUE(statusBoard().actionOut("Ray, Dee"));
    EXPECT_EQ(userColumn(dee2, "E13"), "OUT");
    EXPECT_EQ(userColumn(dee1, "E13"), "DND");
}

} // namespace
