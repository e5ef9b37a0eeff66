#pragma once

#include "dictionary/classTableFields.h"
#include "startup/settingsbounds.h"

#include <QString>

// The checks the settings windows run on their number boxes before they save.

// A number box's text as the save reads it: the decimal text of the number the text begins with, "0" when it
// begins with none; a fraction stays ("2.5").
QString normalisedNumberText(const QString& text);
// The box's number taken to a whole number, halves to the even neighbour; 0 when it has no 32-bit value.
qint32 wholeNumberOf(const QString& text);

// Both bounds of the field included.
bool isWithinField(double value, const classTableFields& field);
// The number (rounded as wholeNumberOf) with its unit, totalled, lies from the minimum's total to the maximum's.
bool isPairWithin(const QString& numberText, qint32 factor, TimePair minimum, TimePair maximum, PairTotal total);
// "15 Second(s)".
QString pairText(TimePair pair);
// "min to max" of the field, or "min kb to max kb" with a unit.
QString rangeText(const classTableFields& field, const QString& unit = QString());
