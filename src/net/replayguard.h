#pragma once

#include "net/replayjournal.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTimer>
#include <deque>
#include <limits>
#include <list>
#include <memory>
#include <unordered_map>
#include <utility>

// How far apart the clocks of two workstations may be. A datagram sealed further from this client's clock is not
// accepted, and a token claim or refresh dated further ahead of it holds the token for nobody.
inline constexpr qint64 kClockDriftMinutes = 60;

// Remembers the datagrams a client accepted, so that each is accepted once, whatever the clocks of sender and
// receiver say. A datagram proves only the moment its sender's clock sealed it, its tag and the sender it names.
// Replays are what it stops: those without the key can only send again what workstations sent. Whoever holds the key
// can seal anything and name any number of senders, so nothing here has to hold against the senders they invent;
// what matters is that their flood never makes the datagrams of real workstations refused.
// - It is accepted while that moment lies within kClockDriftMinutes of this client's clock, either way, and it is
//   neither remembered nor at or below its sender's floor. When it connected plays no part: a sender whose clock
//   is behind seals its fresh datagrams "before" this client's connect.
// - The memory holds the last kCapacity datagrams in the order they arrived. The one that arrived first is forgotten
//   first, and its sender's floor rises to the moment it was sealed. One sender's clock seals all its datagrams, so
//   a floor never passes that sender's fresh datagrams, and a flood, dated ahead or not, raises only the floors of
//   what it pushes out: others' forgotten ones, never their fresh ones. Nothing is forgotten because of the clock.
// - At most kSenderCapacity senders keep a floor, room for every workstation of an office; past that the sender
//   heard least recently loses its own and falls under the strangers' floor. That floor rises to what it lost, but
//   never above this client's clock less the window: below that the window refuses everything anyway, so that a
//   flood of invented senders can make nothing refused that the window lets in, and a workstation heard for the
//   first time is judged by the window alone. Only so many senders heard since (a flood) can make a sender lose its
//   floor while its copies are still inside the window.
// - With a file, the memory is written there (a snapshot, then one record a datagram, see ReplayJournal) and read
//   back when the client starts again, so that a restart lets no copy in. What it accepts reaches the file within
//   a second, from the event loop, so that accepting a datagram writes nothing. A missing or damaged file gives an
//   empty memory, or what could be read of it; a strangers' floor read from it is held to the same bound by the
//   first datagram judged. A file found is written afresh at once; a missing one only once something was
//   accepted. Before records are appended, the file is checked to still have its name: one that another process
//   removed or replaced is written afresh, the whole memory in it.
class ReplayGuard {
public:
    static constexpr qsizetype kCapacity = 4096;
    static constexpr qsizetype kSenderCapacity = 65536;

    // A memory held in this process only.
    ReplayGuard() = default;
    // A memory kept in that file, read from it now (and written afresh when something was there); in this process
    // only when the path is empty.
    explicit ReplayGuard(const QString& path);
    // Writes what waits for the file.
    ~ReplayGuard();

    // True, remembering it, for a datagram from that sender sealed at that moment (milliseconds since the epoch)
    // with that tag, within the window around now (the same unit), and not accepted before.
    bool accept(quint64 sender, qint64 sealedAt, const QByteArray& tag, qint64 now);
    // Whether that datagram was accepted and is still remembered.
    bool remembers(qint64 sealedAt, const QByteArray& tag) const { return m_index.contains({sealedAt, tag}); }
    // Writes what waits for the file now instead of within the second: for a program that ends.
    void writeOut();
    qsizetype size() const { return qsizetype(m_arrivals.size()); }

private:
    struct Entry {
        qint64 sealedAt;
        QByteArray tag;
        quint64 sender;
    };

    struct Floor {
        quint64 sender;
        qint64 moment;
    };
    // No bound on the strangers' floor: while the file is read, and until the first datagram is judged.
    static constexpr qint64 kUnbounded = std::numeric_limits<qint64>::max();

    bool remember(const Entry& entry, qint64 strangerBound);
    void raiseFloor(quint64 sender, qint64 moment, qint64 strangerBound);
    qint64 floorOf(quint64 sender) const;
    void restore(const QList<ReplayRecord>& records);
    QList<ReplayRecord> snapshot() const;
    void appendNewest(QList<ReplayRecord>& records, qsizetype count) const;
    void keep();

    std::deque<Entry> m_arrivals; // oldest first
    QSet<std::pair<qint64, QByteArray>> m_index;
    std::list<Floor> m_floorsHeard; // the sender heard least recently first
    std::unordered_map<quint64, std::list<Floor>::iterator> m_floors;
    qint64 m_strangerFloor = std::numeric_limits<qint64>::min();
    bool m_strangerFloorBounded = true;
    std::unique_ptr<ReplayJournal> m_journal;
    qsizetype m_unwritten = 0; // the newest arrivals that the file does not hold yet
    QTimer m_writeTimer;
};

// The file where this user's client keeps its memory; empty when the user has no data folder.
QString replayMemoryPath();
