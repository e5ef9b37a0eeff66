#pragma once

#include <QDateTime>

// Every "now" and "today" of the program comes from here, so that tests can set the time.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    // The same moment as now(), in milliseconds since the epoch.
    virtual qint64 msecsSinceEpoch() const { return now().toMSecsSinceEpoch(); }
};

// A clock that tests set and move by hand.
class FixedClock : public Clock {
public:
    explicit FixedClock(const QDateTime& start) : m_now(start) {}
    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }
    void advanceSeconds(qint64 seconds) { m_now = m_now.addSecs(seconds); }

private:
    QDateTime m_now;
};

// Installs a clock (not owned) and gives back the one it replaces; nullptr restores the system clock.
Clock* setClock(Clock* clock);
QDateTime now();
// now() in milliseconds since the epoch, without a local-time conversion on the system clock.
qint64 nowMSecsSinceEpoch();
QDate today();
// Seconds since midnight, with fractions.
double secondsSinceMidnight();
