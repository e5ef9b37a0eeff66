/*
 * Tests datetext's fixed month/day/year and 12-hour forms. The writers zero-pad, show midnight as
 * 12 AM and noon as 12 PM, and generalDate drops a midnight time. parse also accepts year-first
 * dates, 24-hour times, surrounding blanks and a time alone, which lands on serial day zero.
 * isDate refuses impossible values and trailing text. toSerial and fromSerial count days with the
 * time as the fraction.
 */
#include "platform/datetext.h"

#include <gtest/gtest.h>

TEST(DateText, WritesTheFixedForms) {
    // A morning time with single-digit hour and minute checks the zero padding and the AM suffix.
    const QDateTime t(QDate(2026, 12, 4), QTime(9, 5, 31));
    EXPECT_EQ(datetext::date(t.date()), QString("12/04/2026"));
    EXPECT_EQ(datetext::time(t.time()), QString("09:05:31 AM"));
    EXPECT_EQ(datetext::shortTime(QTime(0, 7)), QString("12:07 AM"));
    EXPECT_EQ(datetext::time(QTime(12, 0)), QString("12:00:00 PM"));
    EXPECT_EQ(datetext::dateTime(t), QString("12/04/2026 09:05:31 AM"));
    EXPECT_EQ(datetext::generalDate(QDateTime(QDate(2026, 1, 2), QTime(0, 0))), QString("01/02/2026"));
}

// 12 AM reads as hour 0 and 12 PM as hour 12. The suffix ignores case, seconds are optional, and a
// date alone gives midnight. The leap day is accepted only in a leap year.
TEST(DateText, ParsesGoodTexts) {
    const std::pair<const char*, QDateTime> cases[] = {
        {"12/04/2026", QDateTime(QDate(2026, 12, 4), QTime(0, 0))},
        {"1/2/2026", QDateTime(QDate(2026, 1, 2), QTime(0, 0))},
        {"12/04/2026 09:05:31 AM", QDateTime(QDate(2026, 12, 4), QTime(9, 5, 31))},
        {"12/04/2026 12:00:00 AM", QDateTime(QDate(2026, 12, 4), QTime(0, 0))},
        {"12/04/2026 12:30 PM", QDateTime(QDate(2026, 12, 4), QTime(12, 30))},
        {" 12/04/2026 23:15 ", QDateTime(QDate(2026, 12, 4), QTime(23, 15))},
        {"2026-12-04 07:00:00", QDateTime(QDate(2026, 12, 4), QTime(7, 0))},
        {"09:05 PM", QDateTime(QDate(1899, 12, 30), QTime(21, 5))},
        {"02/29/2024", QDateTime(QDate(2024, 2, 29), QTime(0, 0))},
        {"12/04/2026 12:30:00 PM", QDateTime(QDate(2026, 12, 4), QTime(12, 30))},
        {"12/04/2026 11:59:59 PM", QDateTime(QDate(2026, 12, 4), QTime(23, 59, 59))},
        {"12/04/2026 09:05:31 am", QDateTime(QDate(2026, 12, 4), QTime(9, 5, 31))},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = datetext::parse(QString::fromUtf8(text));
        ASSERT_TRUE(parsed.has_value()) << text;
        EXPECT_EQ(*parsed, expected) << text;
    }
}

// Refused are impossible months, days and leap days; hours above 23 or minutes above 59; an hour
// of 13 or 0 with a suffix; month or year zero; a broken separator; trailing or non-digit
// characters and an unknown suffix.
TEST(DateText, RefusesBadTexts) {
    for (const char* text : {"",
                             "   ",
                             "abc",
                             "13/01/2026",
                             "02/30/2026",
                             "02/29/2025",
                             "12/04/26x",
                             "12/04/2026 25:00",
                             "12/04/2026 13:00 PM",
                             "12/04/2026 10:61",
                             "99:99",
                             "12//2026",
                             "\xff\xfe",
                             "2026-13-01",
                             "12/04/2026 13:00:00 PM",
                             "12/04/2026 00:10:00 AM",
                             "12/04/2026 11:60:00 AM",
                             "02/30/2026 10:00:00 AM",
                             "00/04/2026",
                             "12/04/0000",
                             "12/04/2026 10:00:00 XM"})
        EXPECT_FALSE(datetext::isDate(QString::fromLatin1(text))) << text;
}

// Day zero is the origin and noon adds 0.5. A date long before the origin has a negative serial
// and still round-trips.
TEST(DateText, SerialDaysMatchTheOriginalNumbering) {
    EXPECT_DOUBLE_EQ(datetext::toSerial(QDateTime(QDate(1899, 12, 30), QTime(0, 0))), 0.0);
    // 36526 whole days after day zero, plus half a day for noon.
    EXPECT_DOUBLE_EQ(datetext::toSerial(QDateTime(QDate(2000, 1, 1), QTime(12, 0))), 36526.5);
    EXPECT_EQ(datetext::fromSerial(36526.5), QDateTime(QDate(2000, 1, 1), QTime(12, 0)));
    EXPECT_EQ(datetext::fromSerial(datetext::toSerial(QDateTime(QDate(1850, 6, 1), QTime(6, 0)))),
              QDateTime(QDate(1850, 6, 1), QTime(6, 0)));
}
