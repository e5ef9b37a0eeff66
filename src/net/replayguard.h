#pragma once

#include "net/replayjournal.h"

#include <QByteArray>
#include <QSet>
#include <QString>
#include <QTimer>
#include <deque>
#include <limits>
#include <memory>
#include <set>
#include <unordered_map>
#include <utility>

// How far apart the clocks of two workstations may be. A datagram sealed further from this client's clock is not
// accepted, and a token claim or refresh dated further ahead of it holds the token for nobody.
inline constexpr qint64 kClockDriftMinutes = 60;

// Remembers the datagrams a client accepted, so that each is accepted once, whatever the clocks of sender and
// receiver say. A datagram proves only the moment its sender's clock sealed it, its tag and the sender it names.
// - It is accepted while that moment lies within kClockDriftMinutes of this client's clock, either way, and it is
//   neither remembered nor at or below its sender's floor. When it connected plays no part: a sender whose clock
//   is behind seals its fresh datagrams "before" this client's connect.
// - The memory holds the last kCapacity datagrams in the order they arrived. The one that arrived first is forgotten
//   first, and its sender's floor rises to the moment it was sealed. One sender's clock seals all its datagrams, so
//   a floor never passes that sender's fresh datagrams, and a flood, dated ahead or not, raises only the floors of
//   what it pushes out: others' forgotten ones, never their fresh ones. Nothing is forgotten because of the clock.
// - At most kSenderCapacity senders keep a floor; past that the lowest floor passes to every sender without a
//   floor of its own, so that what was forgotten stays refused.
// - With a file, the memory is written there (a snapshot, then one record a datagram, see ReplayJournal) and read
//   back when the client starts again, so that a restart lets no copy in. What it accepts reaches the file within
//   a second, from the event loop, so that accepting a datagram writes nothing. A missing or damaged file gives an
//   empty memory, or what could be read of it.
class ReplayGuard {
public:
    static constexpr qsizetype kCapacity = 4096;
    static constexpr qsizetype kSenderCapacity = 4096;

    // A memory held in this process only.
    ReplayGuard() = default;
    // A memory kept in that file, read from it now; in this process only when the path is empty.
    explicit ReplayGuard(const QString& path);
    // Writes what waits for the file.
    ~ReplayGuard();

    // True, remembering it, for a datagram from that sender sealed at that moment (milliseconds since the epoch)
    // with that tag, within the window around now (the same unit), and not accepted before.
    bool accept(quint64 sender, qint64 sealedAt, const QByteArray& tag, qint64 now);
    // Whether that datagram was accepted and is still remembered.
    bool remembers(qint64 sealedAt, const QByteArray& tag) const { return m_index.contains({sealedAt, tag}); }
    qsizetype size() const { return qsizetype(m_arrivals.size()); }

private:
    struct Entry {
        qint64 sealedAt;
        QByteArray tag;
        quint64 sender;
    };

    bool remember(const Entry& entry);
    void raiseFloor(quint64 sender, qint64 moment);
    qint64 floorOf(quint64 sender) const;
    void restore(const QList<ReplayRecord>& records);
    QList<ReplayRecord> snapshot() const;
    void appendNewest(QList<ReplayRecord>& records, qsizetype count) const;
    void keep();
    void writeOut();

    std::deque<Entry> m_arrivals; // oldest first
    QSet<std::pair<qint64, QByteArray>> m_index;
    std::unordered_map<quint64, qint64> m_floors;
    std::set<std::pair<qint64, quint64>> m_floorsInOrder; // lowest first
    qint64 m_strangerFloor = std::numeric_limits<qint64>::min();
    std::unique_ptr<ReplayJournal> m_journal;
    qsizetype m_unwritten = 0; // the newest arrivals that the file does not hold yet
    QTimer m_writeTimer;
};

// The file where this user's client keeps its memory; empty when the user has no data folder.
QString replayMemoryPath();
