/*
 * Compares a number with its unit, totalled by the caller's conversion, against both totalled
 * bounds, with unreadable text counting as 0; pairText renders a bound for the messages.
 */
#include "admin/boundchecks.h"

#include "admin/settingrows.h"
#include "util/timeunits.h"

bool isPairWithin(const QString& numberText, qint32 factor, TimePair minimum, TimePair maximum, PairTotal total) {
    const qint32 value = total(wholeNumber(numberText).value_or(0), factor);
    return value >= total(minimum.number, minimum.factor) && value <= total(maximum.number, maximum.factor);
}

QString pairText(TimePair pair) {
    return QString::number(pair.number) + QLatin1Char(' ') + getFactorName(pair.factor);
}
