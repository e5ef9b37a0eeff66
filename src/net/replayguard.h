#pragma once

#include <QByteArray>
#include <limits>
#include <set>
#include <utility>

// How far apart the clocks of two workstations may be. A datagram sealed further from this client's clock is not
// accepted, and a token claim or refresh dated further ahead of it holds the token for nobody.
inline constexpr qint64 kClockDriftMinutes = 60;

// Remembers the datagrams a client accepted, so that a copy of one is never accepted again, whatever the clock
// does meanwhile: a datagram is accepted once, only while the moment it was sealed lies within kClockDriftMinutes
// of this client's clock, and not when it was sealed before the earliest moment set. It holds at most kCapacity
// datagrams; when they fill it, the oldest are forgotten and nothing sealed at or before them is accepted any
// more, so that a forgotten one cannot come back either.
class ReplayGuard {
public:
    static constexpr qsizetype kCapacity = 4096;

    // True, remembering it, for a datagram sealed at that moment (milliseconds since the epoch) with that tag,
    // within the window around now (the same unit), and not accepted before.
    bool accept(qint64 sealedAt, const QByteArray& tag, qint64 now);
    // Whether that datagram was accepted and is still remembered.
    bool remembers(qint64 sealedAt, const QByteArray& tag) const { return m_accepted.count({sealedAt, tag}) > 0; }
    qsizetype size() const { return qsizetype(m_accepted.size()); }
    // Nothing sealed before that moment is accepted from now on (a later call moves it either way).
    void setEarliest(qint64 moment) { m_earliest = moment; }

private:
    // Ordered by the moment of sealing, so that the oldest go first.
    std::set<std::pair<qint64, QByteArray>> m_accepted;
    // Nothing sealed at or before this moment is accepted any more: the newest that was forgotten.
    qint64 m_floor = std::numeric_limits<qint64>::min();
    qint64 m_earliest = std::numeric_limits<qint64>::min();
};
