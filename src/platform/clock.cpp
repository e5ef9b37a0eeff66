#include "platform/clock.h"

#include "platform/localzone.h"
#include "platform/port.h"
#include "platform/zonefollower.h"

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override {
        followLocalZone();
        return QDateTime::currentDateTime();
    }
    qint64 msecsSinceEpoch() const override { return QDateTime::currentMSecsSinceEpoch(); }
};

// Every program that reads the clock converts local times; pin the zone before main starts any thread.
const bool g_zonePinned = (pinLocalZone(), true);

SystemClock g_system;
Port<Clock> g_clock{g_system};

} // namespace

Clock* setClock(Clock* clock) {
    return g_clock.install(clock);
}

QDateTime now() {
    return g_clock.get().now();
}

qint64 nowMSecsSinceEpoch() {
    return g_clock.get().msecsSinceEpoch();
}

QDate today() {
    return now().date();
}

double secondsSinceMidnight() {
    return now().time().msecsSinceStartOfDay() / 1000.0;
}
