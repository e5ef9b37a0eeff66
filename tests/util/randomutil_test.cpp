/*
 * Tests the random helpers with a seeded source so each run draws the same values. randomInRange
 * gives whole numbers between two bounds passed in either order. randomString gives digits and
 * capital letters, with a length between its two bounds. randomDate moves the current time forward
 * by whole days, and the current time comes from a FixedClock set by the test.
 */
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/random.h"
#include "util/randomutil.h"

#include <QRegularExpression>
#include <QSet>
#include <cmath>
#include <gtest/gtest.h>

namespace {

TEST(RandomValues, InRangeIsAWholeNumberBetweenTheBoundsInEitherOrder) {
    // With a fixed seed, the check that all five values appear gives the same result on every run.
    random_source::seed(11);
    QSet<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const double a = randomInRange(1, 5);
        const double b = randomInRange(5, 1);
        EXPECT_EQ(a, std::floor(a));
        EXPECT_TRUE(a >= 1 && a <= 5 && b >= 1 && b <= 5) << a << " " << b;
        seen.insert(int(a));
    }
    // All of 1 to 5 appear, so both bounds can be drawn.
    EXPECT_EQ(seen.size(), 5);
    EXPECT_EQ(randomInRange(3, 3), 3);
    EXPECT_EQ(randomInRange(-2, -2), -2);
}

TEST(RandomValues, StringsOfDigitsAndCapitals) {
    random_source::seed(12);
    const QRegularExpression allowed(QStringLiteral("^[0-9A-Z]*$"));
    QSet<QChar> seen;
    for (int i = 0; i < 500; ++i) {
        const QString fixed = randomString(7, 7);
        EXPECT_EQ(fixed.size(), 7);
        EXPECT_TRUE(allowed.match(fixed).hasMatch()) << fixed.toStdString();
        for (const QChar c : fixed)
            seen.insert(c);
        // Here the larger bound comes first, and the length still lies between 2 and 9.
        const QString ranged = randomString(9, 2);
        EXPECT_TRUE(ranged.size() >= 2 && ranged.size() <= 9);
    }
    // 36 is the 10 digits plus the 26 capitals, each seen among the 3500 characters drawn.
    EXPECT_EQ(seen.size(), 36);
    EXPECT_EQ(randomString(0, 0), QString());
    // A zero or negative length gives an empty string.
    EXPECT_EQ(randomString(-3, -3), QString());
}

TEST(RandomValues, DateIsNowPlusWholeDays) {
    FixedClock clock(QDateTime(QDate(2004, 2, 27), QTime(13, 30, 0)));
    setClock(&clock);
    random_source::seed(13);
    for (int i = 0; i < 50; ++i) {
        const auto d = datetext::parse(randomDate(1, 3));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(d->time(), QTime(13, 30, 0));
        const qint64 days = QDate(2004, 2, 27).daysTo(d->date());
        EXPECT_TRUE(days >= 1 && days <= 3) << days;
    }
    clock.set(QDateTime(QDate(2004, 2, 27), QTime(0, 0)));
    // From midnight on 02/27/2004, two days lands on 02/29 because 2004 is a leap year. The
    // expected text carries no time part.
    EXPECT_EQ(randomDate(2, 2), QStringLiteral("02/29/2004"));
    // The clock object is local to this test, so it is unset before it goes out of scope.
    setClock(nullptr);
}

} // namespace
