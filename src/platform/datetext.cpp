/*
 * Writes dates and times as "mm/dd/yyyy" and "hh:nn:ss AM" text, reads such text back, and
 * converts between date-times and serial day numbers counted from 12/30/1899. Reading tries the
 * program's own fixed forms first by character position, then three regular expressions (US date,
 * ISO date, time alone) that share one time pattern and parseTime. Every local date-time is built
 * through localDateTime, so followLocalZone runs before it. A time alone gets the serial epoch as
 * its date, so its serial number is just the fraction of the day.
 */
#include "platform/datetext.h"

#include "platform/zonefollower.h"

#include <QRegularExpression>
#include <cmath>

namespace {

// Serial day 0: toSerial and fromSerial count whole days from it, and a time read without a date
// gets it.
const QDate kSerialEpoch(1899, 12, 30);

// A local time as the zone now in force reads it.
QDateTime localDateTime(const QDate& d, const QTime& t) {
    followLocalZone();
    return QDateTime(d, t);
}

// Appends n with at least `width` digits, zeros in front; n is not negative.
void appendDigits(QString& s, int n, int width) {
    // Twelve places hold every digit of a non-negative int. The digits are taken lowest first and
    // written in reverse: n = 7, width 2 gives "07", while n = 2024, width 2 gives "2024", since
    // width only pads.
    char digits[12];
    int count = 0;
    do {
        digits[count++] = char('0' + n % 10);
        n /= 10;
    } while (n > 0);
    for (int i = count; i < width; ++i)
        s += QLatin1Char('0');
    while (count > 0)
        s += QLatin1Char(digits[--count]);
}

QString twoDigits(int n) {
    QString s;
    appendDigits(s, n, 2);
    return s;
}

// The digits at text[at, at + count) as a number; nothing when one of them is no digit.
std::optional<int> digitsAt(QStringView text, qsizetype at, int count) {
    int n = 0;
    for (qsizetype i = at; i < at + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        n = n * 10 + (c - u'0');
    }
    return n;
}

// The forms the program writes itself, "mm/dd/yyyy" and "mm/dd/yyyy hh:nn:ss AM", read without the general
// patterns; nothing when the text has another form (the general patterns then read it).
std::optional<std::optional<QDateTime>> parseWritten(QStringView text) {
    // An empty outer optional means "not this form" and lets parse try the patterns; an empty
    // inner optional means "this form, but no such date or time", which parse returns at once.
    if ((text.size() != 10 && text.size() != 22) || text[2] != u'/' || text[5] != u'/')
        return std::nullopt;
    const auto month = digitsAt(text, 0, 2), day = digitsAt(text, 3, 2), year = digitsAt(text, 6, 4);
    if (!month || !day || !year)
        return std::nullopt;
    QTime time(0, 0);
    if (text.size() == 22) {
        if (text[10] != u' ' || text[13] != u':' || text[16] != u':' || text[19] != u' ' || text[21] != u'M' ||
            (text[20] != u'A' && text[20] != u'P'))
            return std::nullopt;
        const auto hour = digitsAt(text, 11, 2), minute = digitsAt(text, 14, 2), second = digitsAt(text, 17, 2);
        if (!hour || !minute || !second)
            return std::nullopt;
        if (*hour < 1 || *hour > 12)
            return std::optional<QDateTime>();
        // 12 AM gives 12 % 12 + 0 = 0, 12 PM gives 0 + 12 = 12, and 03 PM gives 3 + 12 = 15.
        time = QTime(*hour % 12 + (text[20] == u'P' ? 12 : 0), *minute, *second);
        if (!time.isValid())
            return std::optional<QDateTime>();
    }
    const QDate date(*year, *month, *day);
    if (!date.isValid())
        return std::optional<QDateTime>();
    return std::optional<QDateTime>(localDateTime(date, time));
}

QString ampmTime(const QTime& t, bool seconds) {
    // Hours 0 and 12 both show as 12; AM or PM follows from hour < 12 alone.
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    QString s;
    s.reserve(11);
    appendDigits(s, h12, 2);
    s += QLatin1Char(':');
    appendDigits(s, t.minute(), 2);
    if (seconds) {
        s += QLatin1Char(':');
        appendDigits(s, t.second(), 2);
    }
    s += t.hour() < 12 ? QLatin1String(" AM") : QLatin1String(" PM");
    return s;
}

// The time groups start at `first`: hour, minute, seconds, marker. With no hour the time part was
// absent and midnight is used. Only the marker's first letter counts, so "a", "AM" and "P" all
// read. Without a marker, 0..23 passes, and QTime rejects anything beyond.
std::optional<QTime> parseTime(const QRegularExpressionMatch& m, int first) {
    const QString hourText = m.captured(first);
    if (hourText.isEmpty())
        return QTime(0, 0);
    int hour = hourText.toInt();
    const int minute = m.captured(first + 1).toInt();
    const int second = m.captured(first + 2).isEmpty() ? 0 : m.captured(first + 2).toInt();
    const QString ampm = m.captured(first + 3).toUpper();
    if (!ampm.isEmpty()) {
        if (hour < 1 || hour > 12)
            return std::nullopt;
        if (ampm.startsWith(QLatin1Char('A')))
            hour = hour == 12 ? 0 : hour;
        else
            hour = hour == 12 ? 12 : hour + 12;
    }
    const QTime t(hour, minute, second);
    if (!t.isValid())
        return std::nullopt;
    return t;
}

} // namespace

namespace datetext {

QString date(const QDate& d) {
    // appendDigits takes no negative number, so a year before 1 is written through arg.
    if (d.year() < 0)
        return twoDigits(d.month()) + QLatin1Char('/') + twoDigits(d.day()) + QLatin1Char('/') +
               QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    QString s;
    s.reserve(10);
    appendDigits(s, d.month(), 2);
    s += QLatin1Char('/');
    appendDigits(s, d.day(), 2);
    s += QLatin1Char('/');
    appendDigits(s, d.year(), 4);
    return s;
}

QString time(const QTime& t) {
    return ampmTime(t, true);
}

QString shortTime(const QTime& t) {
    return ampmTime(t, false);
}

QString dateTime(const QDateTime& dt) {
    return date(dt.date()) + QLatin1Char(' ') + time(dt.time());
}

QString generalDate(const QDateTime& dt) {
    const QTime t = dt.time();
    // Milliseconds are not looked at: 00:00:00.500 still shows as the date alone.
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date(dt.date());
    return dateTime(dt);
}

std::optional<QDateTime> parse(const QString& text) {
    if (const auto written = parseWritten(text))
        return *written;
    static const QString timePart = QStringLiteral(R"((\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm]?)?)");
    static const QRegularExpression us(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+)"
                                                      R"(%1)?\s*$)")
                                           .arg(timePart));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[\sT]+)"
                                                       R"(%1)?\s*$)")
                                            .arg(timePart));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*%1\s*$)").arg(timePart));

    // The US form is tried before ISO and then time alone; month and day may have one or two
    // digits.
    if (auto m = us.match(text); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        const auto t = parseTime(m, 4);
        if (!d.isValid() || !t)
            return std::nullopt;
        return localDateTime(d, *t);
    }
    if (auto m = iso.match(text); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const auto t = parseTime(m, 4);
        if (!d.isValid() || !t)
            return std::nullopt;
        return localDateTime(d, *t);
    }
    if (auto m = timeOnly.match(text); m.hasMatch()) {
        const auto t = parseTime(m, 1);
        if (!t)
            return std::nullopt;
        return localDateTime(kSerialEpoch, *t);
    }
    return std::nullopt;
}

bool isDate(const QString& text) {
    return parse(text).has_value();
}

double toSerial(const QDateTime& dt) {
    // 01/01/1900 12:00 gives days 2 and fraction 0.5, so 2.5.
    const double days = double(kSerialEpoch.daysTo(dt.date()));
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the whole part is still the day and the fraction the time of day: -1.25 is 12/29/1899 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromSerial(double serial) {
    // Truncating toward zero with an absolute fraction undoes toSerial: -1.25 gives whole -1, so
    // 12/29/1899, and fraction 0.25, so 06:00. The milliseconds are capped at 86399999 so that a
    // fraction rounding to a whole day stays 23:59:59.999 rather than becoming 00:00 of the same
    // date.
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    const QDate d = kSerialEpoch.addDays(qint64(whole));
    const int msecs = int(std::llround(fraction * 86400000.0));
    return localDateTime(d, QTime(0, 0).addMSecs(qMin(msecs, 86399999)));
}

} // namespace datetext
