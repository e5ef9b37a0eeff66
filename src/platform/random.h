#pragma once

#include <QtGlobal>

// The one random generator of the program; seeded from the clock when the dictionary is built, and by
// tests with a fixed seed.
namespace random_source {

void seed(quint64 value);
void seedFromClock();
// A number from 0 (inclusive) to 1 (exclusive).
double next();
// A whole number from low to high, both included.
qint32 between(qint32 low, qint32 high);

} // namespace random_source
