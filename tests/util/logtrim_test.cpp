/*
 * Tests trimLogFile, which compares a log file's size with a maximum and, when the file is larger,
 * keeps only its last bytes, cutting a given percent below that maximum. Each test runs in a fresh
 * temporary folder that is set as the program folder. Debug tracing is turned on and sent into a
 * list, so the trace texts can be compared exactly. The cases cover a missing file, a file exactly
 * at the limit, the percent arithmetic, kept permissions, a rewrite that cannot happen, and a log
 * that is a symbolic link.
 */
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "support/unprivileged.h"
#include "util/debuglog.h"
#include "util/logtrim.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

class LogTrimTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(QDir(dir.path()).mkdir("logs"));
        setProgramFolder(dir.path());
        gobjMyPreferences.mbEnableDebug = true;
        // Everything up to and including the first ": " is dropped, so the expected texts hold
        // only the message itself.
        setDebugSink([this](const QString& entry) { traced << entry.mid(entry.indexOf(": ") + 2); });
    }
    void TearDown() override {
        // The sink, debug flag and program folder are global, so they are reset for the tests that
        // run after this one in the same process.
        setDebugSink({});
        gobjMyPreferences.mbEnableDebug = false;
        setProgramFolder(QString());
    }
    QString writeLog(qsizetype size) {
        content = QByteArray(size, 'x');
        // The bytes cycle through the digits '0' to '9', so a cut at the wrong offset gives
        // different bytes from content.right().
        for (qsizetype i = 0; i < size; ++i)
            content[i] = char('0' + i % 10);
        QFile f(log);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        return log;
    }
    QByteArray logBytes() const {
        QFile f(log);
        // A marker instead of an empty array makes a vanished file fail every comparison, even one
        // against empty content.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    // System is included so that links and other special entries left in the folder are listed
    // too.
    QStringList logFolder() const { return QDir(dir.filePath("logs")).entryList(QDir::Files | QDir::System); }

    QTemporaryDir dir;
    // This initializer reads dir, so dir must stay declared above it.
    QString log = dir.filePath("logs/LogFile.txt");
    QByteArray content;
    QStringList traced;
};

TEST_F(LogTrimTest, MissingFileIsFalseAndUntraced) {
    // A missing file gives false and no trace at all, not even the size check.
    EXPECT_FALSE(trimLogFile(log, 100, 10));
    EXPECT_TRUE(traced.isEmpty());
}

TEST_F(LogTrimTest, FileAtTheLimitIsLeftAlone) {
    writeLog(100);
    // A size equal to the maximum counts as within it, so nothing is cut.
    EXPECT_TRUE(trimLogFile(log, 100, 10));
    EXPECT_EQ(logBytes(), content);
    EXPECT_EQ(traced, QStringList{"Log file size check, Cur: 100  Max: 100"});
}

TEST_F(LogTrimTest, OneByteOverKeepsTheLastBytes) {
    writeLog(101);
    EXPECT_TRUE(trimLogFile(log, 100, 10));
    // A maximum of 100 with 10 percent keeps 100 - 10 = 90 bytes, taken from the end of the file.
    EXPECT_EQ(logBytes(), content.right(90));
    EXPECT_EQ(traced, (QStringList{"Log file size check, Cur: 101  Max: 100", "Log file size reduced to 90"}));
    // Only the log remains, so no working file is left beside it.
    EXPECT_EQ(logFolder(), QStringList{"LogFile.txt"});
}

TEST_F(LogTrimTest, PercentSetsHowMuchIsCutBelowTheMaximum) {
    struct Case {
        double percent;
        qsizetype kept;
    } cases[] = {{0, 100}, {100, 0}, {12.5, 88}, {25, 75}, {-50, 150}, {150, 0}};
    for (const Case& c : cases) {
        writeLog(150);
        EXPECT_TRUE(trimLogFile(log, 100, c.percent)) << c.percent;
        EXPECT_EQ(logBytes(), content.right(c.kept)) << c.percent;
    }
}

TEST_F(LogTrimTest, TrimmedLogKeepsItsPermissions) {
    writeLog(200);
    // 0640 is used so that a file created with the default mode would fail the check.
    ASSERT_EQ(::chmod(QFile::encodeName(log).constData(), 0640), 0);
    EXPECT_TRUE(trimLogFile(log, 100, 10));
    struct stat st;
    ASSERT_EQ(::stat(QFile::encodeName(log).constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0640u);
}

TEST_F(LogTrimTest, FailureLeavesTheOldLogAsItWas) {
    // In a folder the ordinary user may enter, so that only the log folder's own permissions stop it.
    QString why;
    const std::unique_ptr<QTemporaryDir> reachable = folderForNobody(&why);
    // Without such a folder the test is skipped, and the reason is reported.
    if (!reachable)
        GTEST_SKIP() << why.toStdString();
    const QString logs = reachable->filePath("logs");
    ASSERT_TRUE(QDir().mkdir(logs));
    log = logs + "/LogFile.txt";
    writeLog(200);
    ASSERT_TRUE(QFile::setPermissions(log, QFile::permissions(log) | QFileDevice::ReadOther));
    // With write permission taken from the folder, the log stays readable and writable, but no
    // file can be created or renamed beside it.
    ASSERT_TRUE(QFile::setPermissions(logs, QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    EXPECT_UNPRIVILEGED(logs, [&] { return !trimLogFile(log, 100, 10); });
    // Write permission is restored before the checks so that the temporary folder can be removed
    // afterwards.
    QFile::setPermissions(logs, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    EXPECT_EQ(logBytes(), content);
    EXPECT_EQ(QDir(logs).entryList(QDir::Files | QDir::System), QStringList{"LogFile.txt"});
}

TEST_F(LogTrimTest, ALinkedLogIsNotReplaced) {
    const QString real = dir.filePath("real.txt");
    writeLog(200);
    ASSERT_TRUE(QFile::rename(log, real));
    ASSERT_TRUE(QFile::link(real, log));
    // A linked log is refused: the result is false, the link stays in place and its target is
    // unchanged.
    EXPECT_FALSE(trimLogFile(log, 100, 10));
    EXPECT_TRUE(QFileInfo(log).isSymLink());
    EXPECT_EQ(logBytes(), content);
    EXPECT_EQ(logFolder(), QStringList{"LogFile.txt"});
}

} // namespace
