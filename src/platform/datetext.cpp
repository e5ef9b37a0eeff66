#include "platform/datetext.h"

#include <QRegularExpression>
#include <cmath>

namespace {

const QDate kSerialEpoch(1899, 12, 30);

QString twoDigits(int n) {
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

QString ampmTime(const QTime& t, bool seconds) {
    const int h12 = t.hour() % 12 == 0 ? 12 : t.hour() % 12;
    QString s = twoDigits(h12) + QLatin1Char(':') + twoDigits(t.minute());
    if (seconds)
        s += QLatin1Char(':') + twoDigits(t.second());
    return s + (t.hour() < 12 ? QStringLiteral(" AM") : QStringLiteral(" PM"));
}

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
    return twoDigits(d.month()) + QLatin1Char('/') + twoDigits(d.day()) + QLatin1Char('/') +
           QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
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
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0)
        return date(dt.date());
    return dateTime(dt);
}

std::optional<QDateTime> parse(const QString& text) {
    static const QString timePart = QStringLiteral(R"((\d{1,2}):(\d{2})(?::(\d{2}))?\s*([AaPp][Mm]?)?)");
    static const QRegularExpression us(QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2})/(\d{4})(?:\s+)"
                                                      R"(%1)?\s*$)")
                                           .arg(timePart));
    static const QRegularExpression iso(QStringLiteral(R"(^\s*(\d{4})-(\d{1,2})-(\d{1,2})(?:[\sT]+)"
                                                       R"(%1)?\s*$)")
                                            .arg(timePart));
    static const QRegularExpression timeOnly(QStringLiteral(R"(^\s*%1\s*$)").arg(timePart));

    if (auto m = us.match(text); m.hasMatch()) {
        const QDate d(m.captured(3).toInt(), m.captured(1).toInt(), m.captured(2).toInt());
        const auto t = parseTime(m, 4);
        if (!d.isValid() || !t)
            return std::nullopt;
        return QDateTime(d, *t);
    }
    if (auto m = iso.match(text); m.hasMatch()) {
        const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
        const auto t = parseTime(m, 4);
        if (!d.isValid() || !t)
            return std::nullopt;
        return QDateTime(d, *t);
    }
    if (auto m = timeOnly.match(text); m.hasMatch()) {
        const auto t = parseTime(m, 1);
        if (!t)
            return std::nullopt;
        return QDateTime(kSerialEpoch, *t);
    }
    return std::nullopt;
}

bool isDate(const QString& text) {
    return parse(text).has_value();
}

double toSerial(const QDateTime& dt) {
    const double days = double(kSerialEpoch.daysTo(dt.date()));
    const double fraction = dt.time().msecsSinceStartOfDay() / 86400000.0;
    // Before the epoch the whole part is still the day and the fraction the time of day: -1.25 is 12/29/1899 06:00.
    return days >= 0 ? days + fraction : days - fraction;
}

QDateTime fromSerial(double serial) {
    const double whole = std::trunc(serial);
    const double fraction = std::fabs(serial - whole);
    const QDate d = kSerialEpoch.addDays(qint64(whole));
    const int msecs = int(std::llround(fraction * 86400000.0));
    return QDateTime(d, QTime(0, 0).addMSecs(qMin(msecs, 86399999)));
}

} // namespace datetext
