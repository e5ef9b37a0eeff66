#pragma once

#include "dictionary/classTableFields.h"

#include <QString>
#include <optional>

// The number boxes of the settings windows: their texts are normalised the way the boxes were always read, then
// checked against the bounds of their field descriptors, both bounds inclusive.

// The decimal text of the number a text begins with (leadingNumber): "007" gives "7", "12 days" "12", "1.50" "1.5",
// "abc" and "" give "0".
QString normalizedNumberText(const QString& text);
// That number as a whole number, halves to the even neighbour; nothing outside 32 bits.
std::optional<qint32> wholeNumber(const QString& text);

// A single value: the text's number, as a real number, within the field's bounds.
bool isWithinBounds(const QString& text, const classTableFields& field);
// "min to max" of the field's bounds, or "min kb to max kb" with a unit.
QString boundsText(const classTableFields& field, const QString& unit = QString());

// A number with a TimeFactor unit is checked as a total: in seconds (units 1 to 3) or in days (units 4 to 7).
enum class TotalIn { Seconds, Days };

// The smallest total is the number's minimum in the unit's minimum, the largest its maximum in the unit's maximum.
struct TotalBounds {
    qint32 minNumber = 0;
    qint32 minUnit = 0;
    qint32 maxNumber = 0;
    qint32 maxUnit = 0;
    TotalIn in = TotalIn::Seconds;
};
// The bounds of a pair of fields: a number and its unit.
TotalBounds pairBounds(const classTableFields& number, const classTableFields& unit, TotalIn in);
// The bounds of a number always counted in one unit.
TotalBounds fixedUnitBounds(const classTableFields& number, qint32 unit, TotalIn in);

// The total of the text's whole number in the unit, within the bounds' totals. A unit of the other family, or
// none (-1), gives a total of 0, and so fails.
bool isTotalWithinBounds(const QString& numberText, qint32 unit, const TotalBounds& bounds);
// "15 Second(s) and 12 Hour(s)".
QString totalRangeText(const TotalBounds& bounds);
