/*
 * Turns a refresh period in seconds into the timer's tick length and tick count.
 */
#include "mainwindow/refreshtiming.h"

#include <cmath>

namespace {

constexpr qint32 kLongestTickSeconds = 60;

} // namespace

std::optional<RefreshTiming> refreshTiming(qint32 seconds) {
    if (seconds < 1)
        return std::nullopt;
    if (seconds <= kLongestTickSeconds)
        return RefreshTiming{0, seconds * 1000};
    // Ticks round up: 150 seconds gives 3 ticks of 50000 ms, tickLimit 2.
    const qint32 ticks = (seconds + kLongestTickSeconds - 1) / kLongestTickSeconds;
    const double interval = std::nearbyint(double(seconds) * 1000.0 / ticks);
    return RefreshTiming{ticks - 1, qint32(interval)};
}
