/*
 * Converts number-and-unit settings to seconds or days and counts calendar boundaries between a
 * date and now. Conversions index kUnitSize by unit minus one after a range check and multiply in
 * 64 bits, so that checked can turn any result beyond 32 bits into 0; elapsed time parses the date
 * text and counts boundaries per unit, on wall-clock seconds or on calendar fields.
 */
#include "util/timeunits.h"

#include "platform/clock.h"
#include "platform/datetext.h"
#include "util/textutil.h"

#include <array>
#include <limits>

namespace {

const std::array<QString, 7> kFactorNames = {
    QStringLiteral("Second(s)"), QStringLiteral("Minute(s)"), QStringLiteral("Hour(s)"), QStringLiteral("Day(s)"),
    QStringLiteral("Week(s)"),   QStringLiteral("Month(s)"),  QStringLiteral("Year(s)"),
};

qint32 checked(qint64 value) {
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return 0;
    return qint32(value);
}

// Seconds per unit for the time units, days per unit for the date units.
constexpr std::array<qint64, 7> kUnitSize = {1, 60, 3600, 1, 7, 30, 365};

qint32 scaled(qint32 number, qint32 factor) {
    // The product is 64-bit, so overflow shows up in checked: 600000 hours is 2,160,000,000
    // seconds, above the 32-bit maximum, giving 0.
    return checked(number * kUnitSize[size_t(factor - 1)]);
}

qint64 floorDiv(qint64 a, qint64 b) {
    // Rounds toward negative infinity: floorDiv(-1, 7) is -1 where plain division gives 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Wall-clock seconds from a fixed origin, so that calendar differences ignore daylight-saving shifts.
qint64 wallSeconds(const QDateTime& dt) {
    return dt.date().toJulianDay() * 86400 + dt.time().msecsSinceStartOfDay() / 1000;
}

// The Sunday-started week a day belongs to. Julian day 0 was a Monday, so day + 1 is a multiple of 7 on Sundays.
qint64 sundayWeek(const QDate& d) {
    return floorDiv(d.toJulianDay() + 1, 7);
}

// Counts boundaries, not full units: 10:59:59 to 11:00:01 passes one hour and one minute boundary,
// and 31 January to 1 February one month.
qint64 boundariesPassed(const QDateTime& from, const QDateTime& to, qint32 factor) {
    switch (factor) {
    case tfSeconds:
        return wallSeconds(to) - wallSeconds(from);
    case tfMinutes:
        return floorDiv(wallSeconds(to), 60) - floorDiv(wallSeconds(from), 60);
    case tfHours:
        return floorDiv(wallSeconds(to), 3600) - floorDiv(wallSeconds(from), 3600);
    case tfDays:
        return from.date().daysTo(to.date());
    case tfWeeks:
        return sundayWeek(to.date()) - sundayWeek(from.date());
    case tfMonths:
        // Months use year and month alone, ignoring the day.
        return (qint64(to.date().year()) - from.date().year()) * 12 + to.date().month() - from.date().month();
    case tfYears:
        return qint64(to.date().year()) - from.date().year();
    default:
        return 0;
    }
}

} // namespace

qint32 toSeconds(qint32 number, qint32 factor) {
    return factor >= tfSeconds && factor <= tfHours ? scaled(number, factor) : 0;
}

qint32 toDays(qint32 number, qint32 factor) {
    return factor >= tfDays && factor <= tfYears ? scaled(number, factor) : 0;
}

QString getFactorName(qint32 factor) {
    if (factor < tfSeconds || factor > tfYears)
        return QString();
    return kFactorNames[size_t(factor - 1)];
}

qint32 getFactorNumber(const QString& name) {
    for (size_t i = 0; i < kFactorNames.size(); ++i)
        if (kFactorNames[i] == name)
            return qint32(i) + 1;
    return -1;
}

qint32 getElapsedTime(const QString& date, qint32 factor) {
    // The text is trimmed first, so a date of only blanks counts as empty and gives 0.
    const QString text = nullToTrimmedText(Variant(date));
    if (text.isEmpty())
        return 0;
    const std::optional<QDateTime> from = datetext::parse(text);
    if (!from)
        return 0;
    return checked(boundariesPassed(*from, now(), factor));
}

qint32 isDateOutsideRange(const QString& date, const QString& start, const QString& end) {
    const std::optional<QDateTime> d = datetext::parse(date);
    const std::optional<QDateTime> first = datetext::parse(start);
    const std::optional<QDateTime> last = datetext::parse(end);
    if (!d || !first || !last)
        return -1;
    // The end is tested first, so when start lies after end a date past the end gives 1.
    if (d->date() > last->date())
        return 1;
    if (d->date() < first->date())
        return -1;
    return 0;
}
