#include "status/timetill.h"

#include "platform/datetext.h"

namespace {

// The back-at moment: a day at 8:00 AM, a time of day today.
std::optional<QDateTime> backAtMoment(const QString& strBackAt, const QDate& today) {
    const std::optional<QDateTime> read = datetext::parse(strBackAt.trimmed());
    if (!read)
        return std::nullopt;
    if (strBackAt.contains(u'/'))
        return QDateTime(read->date(), QTime(8, 0));
    return QDateTime(today, read->time());
}

// Minute boundaries passed from one moment to the next; negative when `to` lies before `from`.
qint64 minuteBoundaries(const QDateTime& from, const QDateTime& to) {
    const auto minuteOf = [](const QDateTime& dt) {
        const qint64 seconds = QDateTime(QDate(1899, 12, 30), QTime(0, 0)).secsTo(dt);
        return seconds >= 0 ? seconds / 60 : -((59 - seconds) / 60);
    };
    return minuteOf(to) - minuteOf(from);
}

// minutes / divisor to one decimal place, rounded half away from zero; minutes is positive here.
QString oneDecimal(qint64 minutes, qint64 divisor) {
    const qint64 tenths = (minutes * 20 + divisor) / (2 * divisor);
    QString text = QString::number(tenths / 10) + u'.';
    if (tenths % 10 != 0)
        text += QString::number(tenths % 10);
    return text;
}

} // namespace

QString timeTillText(qint64 minutes) {
    if (minutes < 0)
        return QStringLiteral("Anytime");
    if (minutes >= 1440)
        return oneDecimal(minutes, 1440) + QStringLiteral(" day(s)");
    if (minutes >= 60)
        return oneDecimal(minutes, 60) + QStringLiteral(" hr(s).");
    return QString::number(minutes) + QStringLiteral(" min(s).");
}

std::optional<QString> computeTimeTill(const QString& strBackAt, const QDateTime& now) {
    if (strBackAt.isEmpty() || strBackAt == QStringLiteral(" "))
        return std::nullopt;
    const std::optional<QDateTime> target = backAtMoment(strBackAt, now.date());
    if (!target)
        return std::nullopt;
    return timeTillText(minuteBoundaries(now, *target));
}
