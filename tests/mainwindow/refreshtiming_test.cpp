/*
 * Checks that refreshTiming splits a refresh period into equal ticks of at most a minute and that
 * isDueOnPass picks each job's passes; both are pure functions, so each case only compares
 * results.
 */
#include "mainwindow/passschedule.h"
#include "mainwindow/refreshtiming.h"

#include <gtest/gtest.h>

TEST(RefreshTiming, LongPeriodsAreSplitIntoTicksOfAtMostAMinute) {
    // Each case pairs a period in seconds with its timing: 130 s needs three ticks, so 130000 ms /
    // 3 gives 43333 ms, and the first field is 2, one below the tick count.
    const struct {
        qint32 seconds;
        RefreshTiming timing;
    } cases[] = {
        {1, {0, 1000}},    {15, {0, 15000}},      {60, {0, 60000}},  {61, {1, 30500}},    {130, {2, 43333}},
        {300, {4, 60000}}, {43200, {719, 60000}}, {121, {2, 40333}}, {3599, {59, 59983}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(refreshTiming(c.seconds), c.timing) << c.seconds << " s";
}

TEST(RefreshTiming, APeriodBelowOneSecondGivesNoTiming) {
    EXPECT_FALSE(refreshTiming(0));
    EXPECT_FALSE(refreshTiming(-5));
}

TEST(PassSchedule, JobsRunOnTheirPasses) {
    const auto duePasses = [](PassJob job) {
        QList<qint32> passes;
        // Passes 0 to 30 are scanned, and no job is due on pass 0.
        for (qint32 p = 0; p <= 30; ++p)
            if (isDueOnPass(job, p))
                passes << p;
        return passes;
    };
    EXPECT_EQ(duePasses(PassJob::VacationAutoUpdate), (QList<qint32>{1, 5, 10, 15, 20, 25, 30}));
    EXPECT_EQ(duePasses(PassJob::AutoClear), (QList<qint32>{3, 10, 20, 30}));
    EXPECT_EQ(duePasses(PassJob::AutoDelete), (QList<qint32>{2, 10, 20, 30}));
    // These jobs run on the first pass only, never again.
    for (PassJob firstOnly : {PassJob::AutoLogIn, PassJob::TimeSync, PassJob::DatabaseSizeNotice})
        EXPECT_EQ(duePasses(firstOnly), QList<qint32>{1});
    EXPECT_EQ(duePasses(PassJob::LogTrim), QList<qint32>{8});
}
