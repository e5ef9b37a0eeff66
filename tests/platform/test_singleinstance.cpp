/*
 * Checks the single-instance guard for a folder. While one copy holds the lock, a second copy's
 * acquire fails, and its notifyRunningCopy makes the first copy emit restoreRequested. With no
 * holder, notifying returns false, and destroying the holder frees the lock.
 */
#include "platform/singleinstance.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTemporaryDir>

TEST(SingleInstance, SecondCopyIsRefusedAndAsksTheFirstToRestore) {
    QTemporaryDir dir;
    SingleInstance first(dir.path());
    ASSERT_TRUE(first.acquire());
    QSignalSpy restore(&first, &SingleInstance::restoreRequested);

    SingleInstance second(dir.path());
    EXPECT_FALSE(second.acquire());
    EXPECT_TRUE(second.notifyRunningCopy());
    EXPECT_TRUE(restore.wait(3000));
}

TEST(SingleInstance, NoRunningCopyAnswersNothing) {
    QTemporaryDir dir;
    SingleInstance lone(dir.path());
    EXPECT_FALSE(lone.notifyRunningCopy());
    {
        SingleInstance earlier(dir.path());
        ASSERT_TRUE(earlier.acquire());
    }
    // The earlier copy ended: its lock is released and a new copy starts normally.
    EXPECT_TRUE(lone.acquire());
}
