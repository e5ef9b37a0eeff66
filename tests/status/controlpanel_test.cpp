/*
 * Checks the time helpers behind the back-at choice. backAtTime turns hour, minute and suffix
 * picks into a zero-padded time or an error text. backInTime adds minutes to a moment and gives
 * only the clock time.
 */
#include "status/controlpanel.h"

#include <gtest/gtest.h>

namespace {

TEST(BackAtTime, TwelveAMIsMidnightAndTwelvePMNoon) {
    const struct {
        const char *hour, *minute, *suffix, *time, *error;
    } cases[] = {
        {"12", "05", "AM", "12:05 AM", ""},
        {"12", "05", "PM", "12:05 PM", ""},
        {"3", "30", "PM", "03:30 PM", ""},
        {"11", "55", "AM", "11:55 AM", ""},
        {"--", "--", "AM", "", "Invalid Hour"},
        {"1", "--", "--", "", "Invalid Minute"},
        {"1", "00", "--", "", "Invalid Time Suffix. Please select 'AM' or 'PM'"},
    };
    // An unset part is "--". The hour is checked first, then the minute, then the suffix, and the
    // first unset one names the error.
    for (const auto& c : cases) {
        const BackAtChoice choice = backAtTime(c.hour, c.minute, c.suffix);
        EXPECT_EQ(choice.strTime, QString(c.time)) << c.hour << ":" << c.minute << " " << c.suffix;
        EXPECT_EQ(choice.strError, QString(c.error)) << c.hour << ":" << c.minute << " " << c.suffix;
    }
    EXPECT_EQ(backAtTime("--", "--", "--").unsetList, 0) << "only the first unset part";
}

TEST(BackInTime, CarriesNoDate) {
    // 23:50 plus 15 minutes crosses midnight, yet only 12:05 AM comes back.
    EXPECT_EQ(backInTime(QDateTime(QDate(2024, 3, 4), QTime(23, 50)), 15), "12:05 AM");
    EXPECT_EQ(backInTime(QDateTime(QDate(2024, 3, 4), QTime(9, 5, 31)), 60), "10:05 AM");
}

} // namespace
