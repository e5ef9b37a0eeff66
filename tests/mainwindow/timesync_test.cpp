/*
 * Checks that syncComputerTime starts "net time \\name" for the configured computer name, passing
 * the name as one argument and tracing it. An empty name succeeds without doing anything, and any
 * rejected name starts nothing and traces why.
 */
#include "mainwindow/timesync.h"
#include "session/classDBAdmin.h"
#include "support/sessionfixture.h"
#include "support/shellrecorder.h"
#include "support/tracerecorder.h"

#include <QStandardPaths>
#include <gtest/gtest.h>

namespace {

class TimeSync : public testing::Test {
protected:
    bool syncWith(const QString& name) {
        // Cleared first, so each check sees only the trace lines of this one call.
        trace.texts.clear();
        gobjDBAdmin.strSyncComputerTimeName = name;
        return syncComputerTime();
    }

    SessionGuard session;
    TraceRecorder trace;
};

TEST_F(TimeSync, AHostNameGoesToTheCommandAsOneArgument) {
    ShellRecorder shell;
    // A 45-character name is still accepted, while one of 46 is among the rejected names.
    for (const QString& name : QStringList{"timehost", "srv-01.corp_x", "9", QString(45, 'a')}) {
        EXPECT_TRUE(syncWith(name));
        EXPECT_EQ(shell.started.last(), QStringList({"net", "time", "\\\\" + name}));
        EXPECT_EQ(trace.texts, QStringList("AutoSyncTime with \\\\" + name));
    }
    // When the recorder refuses the start, the call returns false even for a valid name.
    shell.answer = false; // the command could not be started
    EXPECT_FALSE(syncWith("timehost"));
}

TEST_F(TimeSync, AnythingElseStartsNothing) {
    ShellRecorder shell;
    EXPECT_TRUE(syncWith(""));
    EXPECT_TRUE(trace.texts.isEmpty());

    for (const QString& name : QStringList{"x & y", "a;rm", "-rf", "--help", "host\n", "host name", ".host", "_host",
                                           "a|b", "$(id)", "`id`", "a/b", "\\\\host", QString(46, 'a'), "h\u00F6st"}) {
        EXPECT_FALSE(syncWith(name)) << name.toStdString();
        EXPECT_EQ(trace.texts, QStringList("AutoSyncTime: no command started, not a computer name: " + name));
    }
    EXPECT_TRUE(shell.started.isEmpty());
}

// There is no ShellRecorder here, so the real start is tried and the trace line is written before
// the start fails.
TEST_F(TimeSync, WithoutTheCommandOnThisSystemTheStartFails) {
    if (!QStandardPaths::findExecutable("net").isEmpty())
        GTEST_SKIP() << "this system has a net command";
    EXPECT_FALSE(syncWith("timehost"));
    EXPECT_EQ(trace.texts, QStringList("AutoSyncTime with \\\\timehost"));
}

} // namespace
