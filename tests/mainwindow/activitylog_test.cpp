/*
 * Tests the activity log: writeLogFile appends one framed entry per call, logActionLine turns an
 * action code and its text into the entry's action line, and the menu handlers either hand the log
 * or debug trace to the desktop shell or clear the log after asking. SetUp points the program
 * folder at a fresh temporary directory, installs a recording box service and a fixed clock, turns
 * logging on and sets the log path and signed-in user; TearDown removes them. Outcomes are read
 * back from the file, the recorded boxes and the paths the shell recorder was asked to open.
 */
#include "mainwindow/activitylog.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "support/sessionfixture.h"
#include "support/shellrecorder.h"
#include "util/debuglog.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Entries end their lines with CR LF; one entry is the start banner, three text lines, the end
// banner and a blank line.
const QByteArray kStart = "**************************Auto-generated Log Entry***************************\r\n";
const QByteArray kEnd = "**********************End of Auto-generated Log Entry**********************\r\n";

// Logging on, the log in a fresh profile folder, signed in as Ann Lee, the clock at an afternoon moment.
class ActivityLog : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        setProgramFolder(folder.path());
        setBoxService(&boxes);
        setClock(&clock);
        gobjMyPreferences.mbGenLog = true;
        gobjMyPreferences.strLogFilePath = logPath;
        gobjMyPreferences.strDefaultUser = "Lee, Ann";
    }
    // Uninstalls what SetUp installed before the fixture's clock, recorder and temporary folder
    // are destroyed, so no service is left pointing at a destroyed member.
    void TearDown() override {
        setClock(nullptr);
        setBoxService(nullptr);
        setProgramFolder(QString());
    }

    static QByteArray read(const QString& path) {
        QFile f(path);
        // A missing file reads as "<missing>" rather than empty, so the clearing test can tell an
        // emptied log from an absent one.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& path, const QByteArray& bytes) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    SessionGuard session;
    QTemporaryDir folder;
    // Relies on folder being declared, and so constructed, before this member.
    const QString logPath = folder.filePath("LogFile.txt");
    BoxRecorder boxes;
    FixedClock clock{QDateTime(QDate(2024, 3, 4), QTime(14, 7, 9))};
    ShellRecorder shell;
};

TEST_F(ActivityLog, TheFirstEntryCreatesTheFileAndEachEntryIsSixLines) {
    // Code 3 ignores its text and logs 'OUT'; this first call creates the file.
    writeLogFile(3, "Ray, Dee", " ");
    clock.set(QDateTime(QDate(2024, 12, 31), QTime(0, 0, 5)));
    writeLogFile(20, "Lee, Ann", "Back at 3");
    // Hour 14 is written as 02 with PM and hour 0 as 12 with AM, minutes and seconds with two
    // digits; the second entry follows the first one's blank line.
    EXPECT_EQ(read(logPath), kStart +
                                 "Action performed for: Ray, Dee    By: Lee, Ann\r\n"
                                 "On: 03/04/2024    At: 02:07:09 PM\r\n"
                                 "Action: 'OUT'\r\n" +
                                 kEnd + "\r\n" + kStart +
                                 "Action performed for: Lee, Ann    By: Lee, Ann\r\n"
                                 "On: 12/31/2024    At: 12:00:05 AM\r\n"
                                 "Action: 'Update Memo: Back at 3'\r\n" +
                                 kEnd + "\r\n");
    // Only read and write for the file's owner are expected, with no bits for group or others.
    EXPECT_EQ(QFile::permissions(logPath),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(ActivityLog, EachCodeHasItsActionLine) {
    const struct {
        qint32 code;
        QString text;
        QString line;
    } cases[] = {
        {1, "ignored", "Action: 'IN'"},
        {2, "", "Action: 'IN & Minimize'"},
        {4, "", "Action: 'OUT & Minimize'"},
        {5, "", "Action: 'DND'"},
        {6, "", "Action: 'DND & Minimize'"},
        {7, "", "Action: 'VACA'"},
        {8, "", "Action: 'Back in 15 Minutes'"},
        {9, "", "Action: 'Back in 15 Minutes & Minimize'"},
        {10, "", "Action: 'Back in 30 Minutes'"},
        {11, "", "Action: 'Back in 30 Minutes & Minimize'"},
        {12, "", "Action: 'Back in 1 hour'"},
        {13, "", "Action: 'Back in 1 hour & Minimize'"},
        {14, "03:30 PM", "Action: 'Back at: 03:30 PM'"},
        {15, "03/11/2024", "Action: 'Back on: 03/11/2024'"},
        {16, " ", "Action: 'AutoLog: IN'"},
        {17, " ", "Action: 'AutoLog: OUT'"},
        {18, " ", "Action: 'AutoLog: OUT - Program Exit'"},
        {19, " ", "Action: 'AutoLog: OUT - Windows Shutdown'"},
        {20, "", "Action: 'Update Memo: '"},
        {20, "it's %1 \"here\"", "Action: 'Update Memo: it's %1 \"here\"'"},
        {21, "x", "Action: 'Clear Memo'"},
        {0, "", "Action: '<Invalid>'"},
        {22, "x", "Action: '<Invalid>'"},
        {-1, "", "Action: '<Invalid>'"},
    };
    // Only codes 14, 15 and 20 use the text; the memo goes in as given, with %1 and the quotes
    // untouched, and codes outside 1 to 21 give <Invalid>.
    for (const auto& c : cases)
        EXPECT_EQ(logActionLine(c.code, c.text), c.line) << c.code;

    // An invalid code still writes a full entry.
    writeLogFile(0, "Ray, Dee", "");
    EXPECT_EQ(read(logPath), kStart +
                                 "Action performed for: Ray, Dee    By: Lee, Ann\r\n"
                                 "On: 03/04/2024    At: 02:07:09 PM\r\n"
                                 "Action: '<Invalid>'\r\n" +
                                 kEnd + "\r\n");
}

TEST_F(ActivityLog, WithLoggingOffNothingIsWrittenAndViewingReportsTheMissingFile) {
    gobjMyPreferences.mbGenLog = false;
    writeLogFile(1, "Lee, Ann", "");
    EXPECT_FALSE(QFile::exists(logPath));

    mnuViewLogFile_Click();
    ASSERT_EQ(boxes.messages.size(), 1);
    // Viewing does not depend on the logging preference; it reports the missing path and opens
    // nothing.
    EXPECT_EQ(boxes.messages[0].text, "The log file could not be found: " + logPath);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::None);
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::OK);
    EXPECT_TRUE(shell.opened.isEmpty());
}

TEST_F(ActivityLog, AnEntryThatCannotBeWrittenIsLostSilently) {
    gobjMyPreferences.strLogFilePath = folder.filePath("no such folder/LogFile.txt");
    // The folder does not exist, so the entry is dropped without a box.
    writeLogFile(1, "Lee, Ann", "");
    EXPECT_FALSE(QFile::exists(gobjMyPreferences.strLogFilePath));

    // A link in the log's place is not written through.
    const QString target = folder.filePath("other.txt");
    write(target, "keep");
    ASSERT_TRUE(QFile::link(target, logPath));
    gobjMyPreferences.strLogFilePath = logPath;
    writeLogFile(1, "Lee, Ann", "");
    // With a link at the log path the linked file keeps its bytes, so the writer does not append
    // through the link.
    EXPECT_EQ(read(target), "keep");
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(ActivityLog, ViewingHandsTheFileToTheDesktop) {
    writeLogFile(1, "Lee, Ann", "");
    mnuViewLogFile_Click();
    EXPECT_EQ(shell.opened, QStringList(logPath));

    // The debug trace only in debug mode, and only when it is there.
    write(debugLogPath(), "trace");
    mnuViewDebugFile_Click();
    // Debug mode is off, so the trace is not opened even though it exists.
    EXPECT_EQ(shell.opened.size(), 1);
    gobjMyPreferences.mbEnableDebug = true;
    mnuViewDebugFile_Click();
    EXPECT_EQ(shell.opened, QStringList({logPath, QDir(folder.path()).filePath("debug.txt")}));
    ASSERT_TRUE(QFile::remove(debugLogPath()));
    mnuViewDebugFile_Click();
    // This is the first box of the test, so opening the log and the trace showed none.
    EXPECT_EQ(boxes.texts(), QStringList("The file file could not be found: " + debugLogPath()));

    // A folder is no file to open.
    gobjMyPreferences.strLogFilePath = folder.path();
    mnuViewLogFile_Click();
    // A folder at the log path is reported as missing and not handed to the shell.
    EXPECT_EQ(shell.opened.size(), 2);
    EXPECT_EQ(boxes.texts().last(), "The log file could not be found: " + folder.path());

    // A desktop without a viewer for the file: the user is told which file did not open.
    gobjMyPreferences.strLogFilePath = logPath;
    // The shell recorder now answers that nothing could open the file.
    shell.answer = false;
    boxes.clear();
    mnuViewLogFile_Click();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text, "No program could open the file: " + logPath);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
}

TEST_F(ActivityLog, ClearingAsksThenEmptiesOrCreatesTheFile) {
    gobjMyPreferences.mbGenLog = false; // clearing does not depend on it
    write(logPath, "old entries");
    boxes.messageAnswers = {BoxResult::No};
    mnuClearLogFile_Click();
    // Answering No leaves the file as it was and shows only the question.
    EXPECT_EQ(read(logPath), "old entries");
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text, "Are you sure you want to clear the log file?");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNo);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Question);

    for (const bool exists : {true, false}) {
        if (!exists) {
            ASSERT_TRUE(QFile::remove(logPath));
        }
        boxes.clear();
        boxes.messageAnswers = {BoxResult::Yes};
        mnuClearLogFile_Click();
        EXPECT_EQ(read(logPath), "");
        // The question, then the result; an existing log is emptied and a missing one is created
        // empty, and both are reported the same way.
        ASSERT_EQ(boxes.messages.size(), 2);
        EXPECT_EQ(boxes.messages[1].text, "The log file has been cleared");
        EXPECT_EQ(boxes.messages[1].icon, BoxIcon::Information);
    }

    const QString missing = folder.filePath("gone/LogFile.txt");
    gobjMyPreferences.strLogFilePath = missing;
    boxes.clear();
    boxes.messageAnswers = {BoxResult::Yes};
    mnuClearLogFile_Click();
    ASSERT_EQ(boxes.messages.size(), 2);
    // When the file cannot be made because its folder is gone, the user is sent to the preferences
    // instead.
    EXPECT_EQ(boxes.messages[1].text, "Could not find log file at: '" + missing +
                                          "'.  Please select a valid log file path in the preferences.");
    EXPECT_EQ(boxes.messages[1].icon, BoxIcon::Exclamation);
}

} // namespace
