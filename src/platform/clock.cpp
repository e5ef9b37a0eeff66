#include "platform/clock.h"

namespace {

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

SystemClock g_system;
Clock* g_clock = nullptr;

} // namespace

Clock* setClock(Clock* clock) {
    Clock* previous = g_clock ? g_clock : &g_system;
    g_clock = clock;
    return previous;
}

QDateTime now() {
    return (g_clock ? g_clock : &g_system)->now();
}

QDate today() {
    return now().date();
}

double secondsSinceMidnight() {
    return now().time().msecsSinceStartOfDay() / 1000.0;
}
