#include "admin/boundchecks.h"

#include "platform/variant.h"
#include "util/timeunits.h"

QString normalisedNumberText(const QString& text) {
    const double value = leadingNumber(text);
    if (const auto whole = roundToInt32(value); whole && double(*whole) == value)
        return QString::number(*whole);
    return QString::number(value, 'g', 15);
}

qint32 wholeNumberOf(const QString& text) {
    return roundToInt32(leadingNumber(text)).value_or(0);
}

bool isWithinField(double value, const classTableFields& field) {
    return value >= field.lngMinValue && value <= field.lngMaxValue;
}

bool isPairWithin(const QString& numberText, qint32 factor, TimePair minimum, TimePair maximum, PairTotal total) {
    const qint32 value = total(wholeNumberOf(numberText), factor);
    return value >= total(minimum.number, minimum.factor) && value <= total(maximum.number, maximum.factor);
}

QString pairText(TimePair pair) {
    return QString::number(pair.number) + QLatin1Char(' ') + getFactorName(pair.factor);
}

QString rangeText(const classTableFields& field, const QString& unit) {
    const QString suffix = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
    return QString::number(field.lngMinValue) + suffix + QStringLiteral(" to ") + QString::number(field.lngMaxValue) +
           suffix;
}
