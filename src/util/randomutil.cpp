/*
 * Draws whole numbers, strings of digits and capitals, and dates from the shared random source,
 * rounding half to even.
 */
#include "util/randomutil.h"

#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/random.h"
#include "platform/variant.h"

#include <cmath>

namespace {

double roundHalfEven(double value) {
    return std::nearbyint(value); // the default rounding mode: to nearest, halves to even
}

qint32 randomInt(qint32 low, qint32 high) {
    return roundToInt32(randomInRange(low, high)).value_or(0);
}

// Codes 48 ('0') to 90 ('Z'); the signs between '9' and 'A' are drawn again.
QChar randomDigitOrCapital() {
    for (;;) {
        // next() x 42 rounds to 0..42, codes 48..90; a draw of 11.4 rounds to 11, code 59, which
        // falls in 58..64 and is drawn again.
        const int code = 48 + int(roundHalfEven(random_source::next() * 42.0));
        if (code < 58 || code > 64)
            return QChar(code);
    }
}

} // namespace

double randomInRange(double low, double high) {
    // When high is below low the product is negative, so the result still lies between them.
    return low + roundHalfEven((high - low) * random_source::next());
}

QString randomString(qint32 shortest, qint32 longest) {
    const qint32 length = shortest == longest ? shortest : randomInt(shortest, longest);
    QString text;
    if (length > 0)
        text.reserve(length);
    while (text.size() < length)
        text += randomDigitOrCapital();
    return text;
}

QString randomDate(qint32 fewest, qint32 most) {
    return datetext::generalDate(now().addDays(randomInt(fewest, most)));
}
