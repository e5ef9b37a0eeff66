#include "platform/localzone.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

TEST(LocalZone, PinsOnlyAnUnsetZone) {
    EXPECT_EQ(pinnedZoneSetting(nullptr), QByteArray(":/etc/localtime"));
    for (const char* userSet : {"Europe/Berlin", "", ":America/New_York", "UTC"})
        EXPECT_FALSE(pinnedZoneSetting(userSet).has_value()) << userSet;
}

// Test programs read the clock, so the pin ran before main; local times still follow the system's zone.
TEST(LocalZone, ProcessKeepsTheSystemZone) {
    EXPECT_TRUE(qEnvironmentVariableIsSet("TZ"));
    const QDateTime local(QDate(2026, 7, 1), QTime(12, 0));
    EXPECT_EQ(local.offsetFromUtc(), QTimeZone::systemTimeZone().offsetFromUtc(local));
    EXPECT_FALSE(QTimeZone::systemTimeZoneId().isEmpty());
}
