#pragma once

#include <QString>

// The unit of every number-and-unit setting. Units 1 to 3 convert to seconds, 4 to 7 to days.
enum TimeFactor : qint32 {
    tfSeconds = 1,
    tfMinutes = 2,
    tfHours = 3,
    tfDays = 4,
    tfWeeks = 5,  // 7 days
    tfMonths = 6, // 30 days
    tfYears = 7,  // 365 days
};

// The number in seconds (units 1 to 3) or days (units 4 to 7); 0 for a unit outside the range and when the
// result leaves the 32-bit range.
qint32 toSeconds(qint32 number, qint32 factor);
qint32 toDays(qint32 number, qint32 factor);

// "Second(s)" ... "Year(s)"; "" for any other number.
QString getFactorName(qint32 factor);
// The unit whose name equals the text exactly, or -1.
qint32 getFactorNumber(const QString& name);

// Unit boundaries passed from the date to now (weeks begin on Sunday); negative for a date in the future.
// 0 for an empty or unreadable date, another unit, or a count beyond 32 bits.
qint32 getElapsedTime(const QString& date, qint32 factor);

// By calendar day, times ignored: 1 after the end, -1 before the start, 0 within (both ends included);
// -1 when any of the three dates cannot be read.
qint32 isDateOutsideRange(const QString& date, const QString& start, const QString& end);
