#pragma once

#include "dictionary/classTableFields.h"

// Bounds of the settings, read from the field descriptors each time. Both limits are inclusive.

// A number with its TimeFactor unit.
struct TimePair {
    qint32 number = 0;
    qint32 factor = 0;
    bool operator==(const TimePair&) const = default;
};

// How a pair is totalled for comparison: toSeconds or toDays, 0 for a unit outside the family.
using PairTotal = qint32 (*)(qint32 number, qint32 factor);

// The couples a pair's two fields define: both minimums, and both maximums.
TimePair minimumPair(const classTableFields& number, const classTableFields& factor);
TimePair maximumPair(const classTableFields& number, const classTableFields& factor);

// Above the maximum's total the pair becomes the maximum; then, judged by the total it had at the start, below
// the minimum's total it becomes the minimum. Number and unit are replaced together. Gives how many times
// the pair was replaced.
int holdPairInBounds(qint32& number, qint32& factor, TimePair minimum, TimePair maximum, PairTotal total);

// Above the field's maximum the value becomes the maximum; then, as it now stands, below the minimum it
// becomes the minimum.
void holdInBounds(qint32& value, const classTableFields& field);
// The same, but a value outside becomes the field's default taken as a whole number; false (value unchanged)
// when that default is no whole number.
bool holdInBoundsOrDefault(qint32& value, const classTableFields& field);
