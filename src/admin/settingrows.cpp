#include "admin/settingrows.h"

#include "util/timeunits.h"

#include <cmath>
#include <limits>

namespace {

bool isDigit(QChar ch) {
    return ch >= QLatin1Char('0') && ch <= QLatin1Char('9');
}

// The length of the run of digits at from.
qsizetype digitsAt(const QString& text, qsizetype from) {
    qsizetype n = from;
    while (n < text.size() && isDigit(text[n]))
        ++n;
    return n - from;
}

qint32 total(qint32 number, qint32 unit, TotalIn in) {
    return in == TotalIn::Seconds ? toSeconds(number, unit) : toDays(number, unit);
}

} // namespace

double leadingNumber(const QString& text) {
    qsizetype at = 0;
    while (at < text.size() && text[at] == QLatin1Char(' '))
        ++at;
    const qsizetype start = at;
    if (at < text.size() && (text[at] == QLatin1Char('+') || text[at] == QLatin1Char('-')))
        ++at;
    qsizetype digits = digitsAt(text, at);
    at += digits;
    if (at < text.size() && text[at] == QLatin1Char('.')) {
        const qsizetype fraction = digitsAt(text, at + 1);
        digits += fraction;
        at += 1 + fraction;
    }
    if (digits == 0)
        return 0;
    QString number = text.mid(start, at - start);
    if (at < text.size() && QStringLiteral("eEdD").contains(text[at])) {
        qsizetype exponent = at + 1;
        if (exponent < text.size() && (text[exponent] == QLatin1Char('+') || text[exponent] == QLatin1Char('-')))
            ++exponent;
        const qsizetype exponentDigits = digitsAt(text, exponent);
        if (exponentDigits > 0)
            number += QLatin1Char('e') + text.mid(at + 1, exponent + exponentDigits - at - 1);
    }
    bool ok = false;
    const double value = number.toDouble(&ok);
    return ok ? value : 0;
}

QString normalizedNumberText(const QString& text) {
    const double value = leadingNumber(text);
    if (value == 0)
        return QStringLiteral("0");
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

std::optional<qint32> wholeNumber(const QString& text) {
    const double value = std::nearbyint(leadingNumber(text));
    if (!std::isfinite(value) || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

bool isWithinBounds(const QString& text, const classTableFields& field) {
    const double value = leadingNumber(text);
    return value >= field.lngMinValue && value <= field.lngMaxValue;
}

QString boundsText(const classTableFields& field) {
    return QString::number(field.lngMinValue) + QStringLiteral(" to ") + QString::number(field.lngMaxValue);
}

TotalBounds pairBounds(const classTableFields& number, const classTableFields& unit, TotalIn in) {
    return {number.lngMinValue, unit.lngMinValue, number.lngMaxValue, unit.lngMaxValue, in};
}

TotalBounds fixedUnitBounds(const classTableFields& number, qint32 unit, TotalIn in) {
    return {number.lngMinValue, unit, number.lngMaxValue, unit, in};
}

bool isTotalWithinBounds(const QString& numberText, qint32 unit, const TotalBounds& bounds) {
    const std::optional<qint32> number = wholeNumber(numberText);
    if (!number)
        return false;
    const qint32 value = total(*number, unit, bounds.in);
    return value >= total(bounds.minNumber, bounds.minUnit, bounds.in) &&
           value <= total(bounds.maxNumber, bounds.maxUnit, bounds.in);
}

QString totalRangeText(const TotalBounds& bounds) {
    return QString::number(bounds.minNumber) + QLatin1Char(' ') + getFactorName(bounds.minUnit) +
           QStringLiteral(" and ") + QString::number(bounds.maxNumber) + QLatin1Char(' ') +
           getFactorName(bounds.maxUnit);
}
