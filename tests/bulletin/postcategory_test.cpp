#include "bulletin/postcategory.h"

#include "platform/datetext.h"
#include "util/timeunits.h"

#include <gtest/gtest.h>

namespace {

PostCategory categoryOfRange(qint32 outside) {
    switch (outside) {
    case 1:
        return PostCategory::Past;
    case 0:
        return PostCategory::Current;
    default:
        return PostCategory::Future;
    }
}

} // namespace

// Every pair of first and last days around today, reversed periods included, falls where the date range test
// puts today; so does a period with a day that is no date.
TEST(PostCategory, AgreesWithTheDateRangeTestForEveryDayPair) {
    const QDate today(2024, 3, 1); // after a leap day
    const QString todayText = datetext::date(today);
    for (int first = -7; first <= 7; ++first)
        for (int last = -7; last <= 7; ++last) {
            const QDateTime from(today.addDays(first), QTime(9, 30));
            const QDateTime until(today.addDays(last), QTime(0, 0));
            SCOPED_TRACE(testing::Message() << "from " << first << ", until " << last);
            EXPECT_EQ(
                postCategory(from, until, today),
                categoryOfRange(isDateOutsideRange(todayText, datetext::dateTime(from), datetext::date(until.date()))));
        }
    const QDateTime yesterday(today.addDays(-1), QTime());
    EXPECT_EQ(postCategory(std::nullopt, yesterday, today), PostCategory::Future);
    EXPECT_EQ(postCategory(yesterday, std::nullopt, today), PostCategory::Future);
    EXPECT_EQ(isDateOutsideRange(todayText, "no date", datetext::date(yesterday.date())), -1);
}
