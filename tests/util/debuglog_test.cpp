/*
 * Tests the debug trace: with debug mode on, writeDebugLog appends a time-stamped entry and an
 * empty line to debug.txt in the program folder, and passes the entry to a sink if one is set. The
 * program folder, clock, sink and debug flag are shared state, so the fixture points them at a
 * temporary folder and a fixed clock, and TearDown puts each one back.
 */
#include "platform/clock.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "util/debuglog.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

class DebugLogTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        setProgramFolder(dir.path());
        setClock(&clock);
        gobjMyPreferences.mbEnableDebug = true;
    }
    void TearDown() override {
        setDebugSink({});
        gobjMyPreferences.mbEnableDebug = false;
        setClock(nullptr);
        setProgramFolder(QString());
    }
    QByteArray trace() const {
        QFile f(debugLogPath());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    FixedClock clock{QDateTime(QDate(2004, 3, 7), QTime(14, 5, 9))};
};

TEST_F(DebugLogTest, WritesEntryThenEmptyLineInTheProgramFolder) {
    writeDebugLog(QStringLiteral("SELECT * FROM A"));
    // Twelve hours on moves the stamp from 02:05:09 PM to 02:05:09 AM of the next day, on a
    // 12-hour clock.
    clock.advanceSeconds(3600 * 12);
    writeDebugLog(QStringLiteral("  kept as given "));
    EXPECT_EQ(debugLogPath(), dir.filePath("debug.txt"));
    EXPECT_EQ(trace(), QByteArray("03/07/2004 02:05:09 PM: SELECT * FROM A\n\n"
                                  "03/08/2004 02:05:09 AM:   kept as given \n\n"));
}

TEST_F(DebugLogTest, DebugModeOffTouchesNothing) {
    gobjMyPreferences.mbEnableDebug = false;
    int mirrored = 0;
    setDebugSink([&](const QString&) { ++mirrored; });
    writeDebugLog(QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(debugLogPath()));
    EXPECT_EQ(mirrored, 0);
}

TEST_F(DebugLogTest, MirrorsEachEntryToTheRegisteredSinkUntilCleared) {
    QStringList lines;
    setDebugSink([&](const QString& line) { lines << line; });
    EXPECT_TRUE(hasDebugSink());
    writeDebugLog(QStringLiteral("one"));
    setDebugSink({});
    EXPECT_FALSE(hasDebugSink());
    writeDebugLog(QStringLiteral("two"));
    // The sink gets the entry without its empty line, and only while it is set; the file still
    // gets the second entry.
    EXPECT_EQ(lines, QStringList{QStringLiteral("03/07/2004 02:05:09 PM: one")});
    EXPECT_TRUE(trace().contains("two"));
}

TEST_F(DebugLogTest, DoesNotWriteThroughALinkNamedLikeTheTrace) {
    const QString target = dir.filePath("elsewhere.txt");
    // A link at the trace's path that points elsewhere is not written through, so its target is
    // never created.
    ASSERT_TRUE(QFile::link(target, debugLogPath()));
    writeDebugLog(QStringLiteral("x"));
    EXPECT_FALSE(QFile::exists(target));
}

TEST_F(DebugLogTest, UnwritableFolderIsSilent) {
    setProgramFolder(dir.filePath("missing/folder"));
    int mirrored = 0;
    setDebugSink([&](const QString&) { ++mirrored; });
    writeDebugLog(QStringLiteral("x"));
    EXPECT_EQ(mirrored, 0);
}

} // namespace
