/*
 * Checks computeTimeTill and timeTillText. A back-at text is read as a time of day on now's date,
 * or as a date alone, and becomes minutes from now. The minutes show as minutes below an hour,
 * hours below a day and days beyond, or "Anytime" once past; unreadable texts give no value. The
 * cases show a date alone counting to 8:00 AM of that day: on 4 March at 15:00, "03/05/2024" gives
 * 17 hours.
 */
#include "status/timetill.h"

#include <gtest/gtest.h>

namespace {

// A moment on 4 March 2024 unless another day is given, the date every case's now is measured
// from.
QDateTime at(int hour, int minute, int second = 0, int day = 4) {
    return QDateTime(QDate(2024, 3, day), QTime(hour, minute, second));
}

// Seconds of now are dropped: 10:30 AM at 10:30:40 still reads 0 minutes, while at 10:31 it is
// past and reads Anytime.
TEST(TimeTill, TimesOfDayAndDaysCountMinuteBoundariesFromNow) {
    const struct {
        const char* backAt;
        QDateTime now;
        const char* shown;
    } cases[] = {
        {"10:30 AM", at(10, 0, 20), "30 min(s)."},
        {"10:30 AM", at(9, 0), "1.5 hr(s)."},
        {"10:30 AM", at(8, 30), "2. hr(s)."},
        {"10:30 AM", at(10, 30, 40), "0 min(s)."},
        {"10:30 AM", at(10, 31), "Anytime"},
        {"10:30 AM", at(9, 15), "1.3 hr(s)."}, // 75 minutes: half rounds away from zero
        {"03/04/2024", at(8, 0), "0 min(s)."},
        {"03/04/2024", at(8, 1), "Anytime"},
        {"03/05/2024", at(15, 0), "17. hr(s)."},
        {"03/07/2024", at(8, 0), "3. day(s)"},
        {"03/05/2024", at(8, 1), "24. hr(s)."}, // 1439 minutes
        {"3/5/2024", at(9, 0), "23. hr(s)."},
        {"12:00 AM", at(0, 0), "0 min(s)."},
        {"12:00 PM", at(11, 0), "1. hr(s)."},
    };
    // value_or turns a missing result into "(kept)", which no case expects, so a missing value
    // fails the comparison with readable text.
    for (const auto& c : cases)
        EXPECT_EQ(computeTimeTill(c.backAt, c.now).value_or("(kept)"), QString(c.shown))
            << c.backAt << " at " << c.now.toString().toStdString();
}

// Hours and days get one decimal, with a bare point when it is zero: 1442 minutes is 1.0014 days,
// shown "1. day(s)"; 75 minutes is 1.25 hours, shown 1.3.
TEST(TimeTill, NumbersRoundToOneDecimalWithoutATrailingZero) {
    const struct {
        qint64 minutes;
        const char* shown;
    } cases[] = {{-1, "Anytime"},      {0, "0 min(s)."},    {59, "59 min(s)."},   {60, "1. hr(s)."},
                 {75, "1.3 hr(s)."},   {93, "1.6 hr(s)."},  {1439, "24. hr(s)."}, {1440, "1. day(s)"},
                 {2160, "1.5 day(s)"}, {4320, "3. day(s)"}, {1442, "1. day(s)"},  {36000, "25. day(s)"}};
    for (const auto& c : cases)
        EXPECT_EQ(timeTillText(c.minutes), QString(c.shown)) << c.minutes;
}

// Texts that parse as neither a time nor a date, including out-of-range fields such as month 13 or
// hour 25, yield no value at all.
TEST(TimeTill, EmptyBlankAndUnreadableTextsKeepWhatTheRowHolds) {
    for (const char* backAt : {"", " ", "lunch", "13/45/2024", "25:99 PM"})
        EXPECT_FALSE(computeTimeTill(backAt, at(9, 0)).has_value()) << backAt;
}

} // namespace
