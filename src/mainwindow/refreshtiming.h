#pragma once

#include <QtGlobal>
#include <optional>

// How the refresh timer covers one refresh period: the timer never waits longer than a minute, so a longer
// period is split into equal ticks and the pass runs on the last of them.
struct RefreshTiming {
    qint32 tickLimit = 0;  // ticks per period minus one
    qint32 intervalMs = 0; // one tick
    bool operator==(const RefreshTiming&) const = default;
};

// A period of up to 60 seconds is one tick of the whole period; a longer one is split into the fewest equal
// ticks of at most 60 seconds, each rounded to the millisecond. Nothing for a period below one second, which
// would make the timer spin: the timer keeps what it has.
std::optional<RefreshTiming> refreshTiming(qint32 seconds);
