#pragma once

#include <QByteArray>
#include <limits>
#include <set>
#include <utility>

// How far apart the clocks of two workstations may be. A datagram sealed further from this client's clock is not
// accepted, and a token claim or refresh dated further ahead of it holds the token for nobody.
inline constexpr qint64 kClockDriftMinutes = 60;

// Remembers the datagrams a client accepted, for as long as it would accept them at all, so that a copy of one is
// dropped: a datagram is accepted once, and only while the moment it was sealed lies within kClockDriftMinutes of
// this client's clock. It holds at most kCapacity datagrams; when a flood fills it, the oldest are forgotten and
// nothing sealed at or before them is accepted any more, so that a forgotten one cannot come back either.
class ReplayGuard {
public:
    static constexpr qsizetype kCapacity = 4096;

    // True, remembering it, for a datagram sealed at that moment (milliseconds since the epoch) with that tag,
    // within the window around now (the same unit), and not accepted before.
    bool accept(qint64 sealedAt, const QByteArray& tag, qint64 now);
    // Whether that datagram was accepted and is still remembered.
    bool remembers(qint64 sealedAt, const QByteArray& tag) const { return m_accepted.count({sealedAt, tag}) > 0; }
    qsizetype size() const { return qsizetype(m_accepted.size()); }

private:
    // Ordered by the moment of sealing, so that the oldest go first.
    std::set<std::pair<qint64, QByteArray>> m_accepted;
    // Nothing sealed at or before this moment is accepted any more.
    qint64 m_floor = std::numeric_limits<qint64>::min();
};
