/*
 * Tests time-unit conversion and names, status names, elapsed time against a fixed clock, calendar
 * date ranges and phone number layout. toSeconds accepts only seconds, minutes and hours, and
 * toDays accepts only days through years. Both give 0 for any other unit, or when the result would
 * leave the signed 32-bit range. Elapsed time counts the unit boundaries crossed, not whole units.
 */
#include "platform/clock.h"
#include "util/phoneformat.h"
#include "util/statusnames.h"
#include "util/timeunits.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

constexpr qint32 kMax = std::numeric_limits<qint32>::max();
constexpr qint32 kMin = std::numeric_limits<qint32>::min();

TEST(UnitConversion, SecondsForTimeUnitsOnly) {
    EXPECT_EQ(toSeconds(5, tfSeconds), 5);
    EXPECT_EQ(toSeconds(5, tfMinutes), 300);
    EXPECT_EQ(toSeconds(2, tfHours), 7200);
    EXPECT_EQ(toSeconds(-2, tfHours), -7200);
    EXPECT_EQ(toSeconds(5, tfDays), 0);
    EXPECT_EQ(toSeconds(5, 0), 0);
    EXPECT_EQ(toSeconds(kMax, tfSeconds), kMax);
    // 596523 × 3600 = 2147482800, which fits under 2147483647. One more hour gives 2147486400,
    // which does not.
    EXPECT_EQ(toSeconds(596523, tfHours), 596523 * 3600);
    EXPECT_EQ(toSeconds(596524, tfHours), 0); // past the 32-bit range
    // kMin / 60 - 1 = -35791395, and 60 times that is -2147483700, below the lowest 32-bit value.
    EXPECT_EQ(toSeconds(kMin / 60 - 1, tfMinutes), 0);
}

TEST(UnitConversion, DaysForDateUnitsOnly) {
    EXPECT_EQ(toDays(3, tfDays), 3);
    EXPECT_EQ(toDays(2, tfWeeks), 14);
    // A month counts as 30 days and a year as 365.
    EXPECT_EQ(toDays(2, tfMonths), 60);
    EXPECT_EQ(toDays(1, tfYears), 365);
    EXPECT_EQ(toDays(3, tfSeconds), 0);
    EXPECT_EQ(toDays(3, 8), 0);
    EXPECT_EQ(toDays(kMax / 365, tfYears), kMax / 365 * 365);
    // kMax / 365 = 5883516, and 5883516 × 365 = 2147483340. Adding another 365 overflows.
    EXPECT_EQ(toDays(kMax / 365 + 1, tfYears), 0);
    EXPECT_EQ(toDays(kMin, tfWeeks), 0);
}

TEST(UnitNames, ExactNamesBothWays) {
    const char* names[] = {"Second(s)", "Minute(s)", "Hour(s)", "Day(s)", "Week(s)", "Month(s)", "Year(s)"};
    for (qint32 f = 1; f <= 7; ++f) {
        EXPECT_EQ(getFactorName(f), QString::fromLatin1(names[f - 1]));
        EXPECT_EQ(getFactorNumber(getFactorName(f)), f);
    }
    EXPECT_EQ(getFactorName(0), QString());
    EXPECT_EQ(getFactorName(8), QString());
    // Name lookup is exact: a change of case or a trailing blank gives -1.
    EXPECT_EQ(getFactorNumber(QStringLiteral("minute(s)")), -1);
    EXPECT_EQ(getFactorNumber(QStringLiteral("Minute(s) ")), -1);
    EXPECT_EQ(getFactorNumber(QString()), -1);
}

TEST(StatusNames, ExactTextsAndAny) {
    EXPECT_EQ(getStatusIndex(QStringLiteral("IN")), 1);
    EXPECT_EQ(getStatusIndex(QStringLiteral("VACA")), 4);
    // Status lookup is exact too, and an unknown text gives 0. Numbers outside 1 to 4 are named
    // "<any>".
    EXPECT_EQ(getStatusIndex(QStringLiteral("In")), 0);
    EXPECT_EQ(getStatusIndex(QString()), 0);
    EXPECT_EQ(getStatusName(2), QStringLiteral("OUT"));
    EXPECT_EQ(getStatusName(3), QStringLiteral("DND"));
    EXPECT_EQ(getStatusName(0), QStringLiteral("<any>"));
    EXPECT_EQ(getStatusName(5), QStringLiteral("<any>"));
}

class ElapsedTime : public testing::Test {
protected:
    // Wednesday 01/01/2003, 00:10:30 AM
    void SetUp() override { setClock(&clock); }
    void TearDown() override { setClock(nullptr); }
    FixedClock clock{QDateTime(QDate(2003, 1, 1), QTime(0, 10, 30))};
};

TEST_F(ElapsedTime, CountsUnitBoundariesPassed) {
    const QString lateYesterday = QStringLiteral("12/31/2002 11:59:59 PM");
    // From 23:59:59 to 00:10:30 is 631 seconds. That span crosses 11 minute marks (00:00 to
    // 00:10), one hour mark, and the day, month and year boundaries once each.
    EXPECT_EQ(getElapsedTime(lateYesterday, tfSeconds), 631);
    EXPECT_EQ(getElapsedTime(lateYesterday, tfMinutes), 11);
    EXPECT_EQ(getElapsedTime(lateYesterday, tfHours), 1);
    EXPECT_EQ(getElapsedTime(lateYesterday, tfDays), 1);
    EXPECT_EQ(getElapsedTime(lateYesterday, tfWeeks), 0); // no Sunday between Tuesday and Wednesday
    EXPECT_EQ(getElapsedTime(lateYesterday, tfMonths), 1);
    EXPECT_EQ(getElapsedTime(lateYesterday, tfYears), 1);
    // Week boundaries fall on Sundays, and a start on the Sunday itself has not crossed one.
    EXPECT_EQ(getElapsedTime(QStringLiteral("12/28/2002"), tfWeeks), 1); // Saturday: Sunday 12/29 passed
    EXPECT_EQ(getElapsedTime(QStringLiteral("12/29/2002"), tfWeeks), 0); // Sunday itself
    // Blanks around the date text are ignored.
    EXPECT_EQ(getElapsedTime(QStringLiteral("  01/01/2003 00:10:29  "), tfSeconds), 1);
    // A date after the clock's time gives a negative count.
    EXPECT_EQ(getElapsedTime(QStringLiteral("01/03/2003"), tfDays), -2);
}

TEST_F(ElapsedTime, ZeroForEmptyUnreadableOtherUnitOrOverflow) {
    EXPECT_EQ(getElapsedTime(QString(), tfDays), 0);
    EXPECT_EQ(getElapsedTime(QStringLiteral("   "), tfDays), 0);
    EXPECT_EQ(getElapsedTime(QStringLiteral("not a date"), tfDays), 0);
    EXPECT_EQ(getElapsedTime(QStringLiteral("12/31/2002"), 0), 0);
    EXPECT_EQ(getElapsedTime(QStringLiteral("12/31/2002"), 8), 0);
    // 01/01/1900 to 01/01/2003 is 103 × 365 + 25 leap days = 37620 days. That fits in 32 bits, but
    // the same span in seconds, about 3.25 billion, does not.
    EXPECT_EQ(getElapsedTime(QStringLiteral("01/01/1900"), tfSeconds), 0); // beyond 32 bits of seconds
    EXPECT_EQ(getElapsedTime(QStringLiteral("01/01/1900"), tfDays), 37620);
}

TEST(DateRange, ByCalendarDayBothEndsIncluded) {
    const QString start = QStringLiteral("12/24/2003 03:00:00 PM");
    const QString end = QStringLiteral("12/26/2003");
    // Days are compared by calendar date, so 12/24 at midnight is inside even though the start is
    // 3 PM.
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("12/24/2003"), start, end), 0);
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("12/26/2003 11:59:00 PM"), start, end), 0);
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("12/27/2003"), start, end), 1);
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("12/23/2003 11:59:59 PM"), start, end), -1);
    // An unreadable date, or an empty start, counts as before the range.
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("someday"), start, end), -1);
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("12/25/2003"), QString(), end), -1);
    // an end before the start: after the end wins
    EXPECT_EQ(isDateOutsideRange(QStringLiteral("12/25/2003"), end, start), 1);
}

// Format 1 lays out digit-only text of 11 digits starting with 1, of 10 digits not starting with
// 0, or of 7 digits. Any other length, a leading 0, a non-digit character or another format leaves
// the text unchanged.
TEST(PhoneFormat, LaysOutPlainNumbersUnderFormatOne) {
    struct Case {
        const char* in;
        qint32 format;
        const char* out;
    } cases[] = {
        {"15551234567", 1, "1 - (555) 123-4567"},
        {"5551234567", 1, "(555) 123-4567"},
        {"5551234", 1, "555-1234"},
        {"0551234567", 1, "0551234567"},
        {"25551234567", 1, "25551234567"},
        {"555123", 1, "555123"},
        {"555-1234", 1, "555-1234"},
        {"(555) 123-4567", 1, "(555) 123-4567"},
        {"5551234567", 2, "5551234567"},
        {"5551234567", 0, "5551234567"},
        {"", 1, ""},
        {"555 1234", 1, "555 1234"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(formatPhoneNumber(QString::fromLatin1(c.in), c.format), QString::fromLatin1(c.out)) << c.in;
    // digits of other scripts are not phone digits
    EXPECT_EQ(formatPhoneNumber(QStringLiteral("555\u0661234"), 1), QStringLiteral("555\u0661234"));
}

} // namespace
