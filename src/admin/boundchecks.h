#pragma once

#include "admin/settingrows.h"
#include "startup/settingsbounds.h"

#include <QString>

// The checks of a number and its unit that the preferences and the profile editor run before they save; the
// single values go through settingrows.h.

// The number (as wholeNumber, 0 without one) with its unit, totalled, lies from the minimum's total to the maximum's.
bool isPairWithin(const QString& numberText, qint32 factor, TimePair minimum, TimePair maximum, PairTotal total);
// "15 Second(s)".
QString pairText(TimePair pair);
