/*
 * Clamps settings to the limits in their field descriptors, either one number at a time or as a
 * number-and-unit pair compared by its total.
 */
#include "startup/settingsbounds.h"

TimePair minimumPair(const classTableFields& number, const classTableFields& factor) {
    return {number.lngMinValue, factor.lngMinValue};
}

TimePair maximumPair(const classTableFields& number, const classTableFields& factor) {
    return {number.lngMaxValue, factor.lngMaxValue};
}

int holdPairInBounds(qint32& number, qint32& factor, TimePair minimum, TimePair maximum, PairTotal total) {
    // The total is taken once, so both checks judge the original pair; e.g. with toSeconds, a
    // 90-second pair against a maximum of 60 and a minimum of 120 is replaced twice, ends as the
    // minimum and returns 2.
    const qint32 value = total(number, factor);
    int replaced = 0;
    if (value > total(maximum.number, maximum.factor)) {
        number = maximum.number;
        factor = maximum.factor;
        ++replaced;
    }
    if (value < total(minimum.number, minimum.factor)) {
        number = minimum.number;
        factor = minimum.factor;
        ++replaced;
    }
    return replaced;
}

// Unlike the pair version, the second check here sees the value already capped by the first.
void holdInBounds(qint32& value, const classTableFields& field) {
    if (value > field.lngMaxValue)
        value = field.lngMaxValue;
    if (value < field.lngMinValue)
        value = field.lngMinValue;
}

bool holdInBoundsOrDefault(qint32& value, const classTableFields& field) {
    // The default is converted afresh each time it is needed.
    const auto replacement = [&field, &value] {
        const auto fallback = field.varDefaultValue.toInt32();
        if (fallback)
            value = *fallback;
        return fallback.has_value();
    };
    if (value > field.lngMaxValue && !replacement())
        return false;
    if (value < field.lngMinValue && !replacement())
        return false;
    return true;
}
