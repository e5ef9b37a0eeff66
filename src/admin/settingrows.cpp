/*
 * Normalises the texts of settings number boxes and checks them against their field descriptors'
 * inclusive bounds. A value is checked either on its own as a real number, or as a total of a
 * whole number times a TimeFactor unit. Depending on the unit family, that total is counted in
 * seconds or in days. The *Text functions build the range parts of the error messages.
 */
#include "admin/settingrows.h"

#include "platform/variant.h"
#include "util/timeunits.h"

#include <cmath>
#include <limits>

namespace {

// Chooses the conversion for the unit family. A unit of the other family converts to 0.
qint32 total(qint32 number, qint32 unit, TotalIn in) {
    return in == TotalIn::Seconds ? toSeconds(number, unit) : toDays(number, unit);
}

} // namespace

QString normalizedNumberText(const QString& text) {
    const double value = leadingNumber(text);
    // This catches both 0 and -0, so "abc", "" and "-0" all give "0".
    if (value == 0)
        return QStringLiteral("0");
    // Whole values below 10^15 are printed as integers ("007" gives "7"); others get 15
    // significant digits ("1.50" gives "1.5").
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(qint64(value));
    return QString::number(value, 'g', 15);
}

std::optional<qint32> wholeNumber(const QString& text) {
    // nearbyint follows the current rounding mode, to nearest-even by default, so "2.5" gives 2
    // and "3.5" gives 4. Infinity, NaN and values outside qint32 give nothing.
    const double value = std::nearbyint(leadingNumber(text));
    if (!std::isfinite(value) || value < std::numeric_limits<qint32>::min() ||
        value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(value);
}

bool isWithinBounds(const QString& text, const classTableFields& field) {
    const double value = leadingNumber(text);
    // The value is compared unrounded, so "1.5" passes bounds 1 to 2.
    return value >= field.lngMinValue && value <= field.lngMaxValue;
}

QString boundsText(const classTableFields& field, const QString& unit) {
    const QString suffix = unit.isEmpty() ? QString() : QLatin1Char(' ') + unit;
    return QString::number(field.lngMinValue) + suffix + QStringLiteral(" to ") + QString::number(field.lngMaxValue) +
           suffix;
}

TotalBounds pairBounds(const classTableFields& number, const classTableFields& unit, TotalIn in) {
    return {number.lngMinValue, unit.lngMinValue, number.lngMaxValue, unit.lngMaxValue, in};
}

TotalBounds fixedUnitBounds(const classTableFields& number, qint32 unit, TotalIn in) {
    return {number.lngMinValue, unit, number.lngMaxValue, unit, in};
}

bool isTotalWithinBounds(const QString& numberText, qint32 unit, const TotalBounds& bounds) {
    const std::optional<qint32> number = wholeNumber(numberText);
    // A text whose number cannot be a qint32 fails before any total is computed.
    if (!number)
        return false;
    const qint32 value = total(*number, unit, bounds.in);
    // Both ends are inclusive. The smallest total is minNumber in minUnit and the largest is
    // maxNumber in maxUnit, each converted in the bounds' family.
    return value >= total(bounds.minNumber, bounds.minUnit, bounds.in) &&
           value <= total(bounds.maxNumber, bounds.maxUnit, bounds.in);
}

QString totalRangeText(const TotalBounds& bounds) {
    return QString::number(bounds.minNumber) + QLatin1Char(' ') + getFactorName(bounds.minUnit) +
           QStringLiteral(" and ") + QString::number(bounds.maxNumber) + QLatin1Char(' ') +
           getFactorName(bounds.maxUnit);
}
