#pragma once

#include <QString>

// Random values, all drawn from the program's one generator (platform/random.h).

// low + (high - low) x r rounded half to even, r from 0 to 1 (1 excluded): a whole number between the bounds,
// both included, whichever is larger.
double randomInRange(double low, double high);
// Digits and capital letters, of a length between the two bounds; "" for a length below 1.
QString randomString(qint32 shortest, qint32 longest);
// Now plus a random whole number of days between the bounds, time of day kept, as a general date text.
QString randomDate(qint32 fewest, qint32 most);
