#include "net/replayguard.h"

#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr qint64 kWindow = kClockDriftMinutes * 60 * 1000;
constexpr int kWriteAfterMs = 1000;

} // namespace

ReplayGuard::ReplayGuard(const QString& path) {
    if (path.isEmpty())
        return;
    m_journal = std::make_unique<ReplayJournal>(path);
    restore(m_journal->load());
    // Starts a file found afresh from what was read: a damaged tail goes, and appending starts from here. Where
    // nothing was found, the first datagram accepted writes it: a run that accepts none leaves no file.
    if (m_journal->exists())
        m_journal->rewrite(snapshot());
    m_writeTimer.setSingleShot(true);
    m_writeTimer.callOnTimeout([this] { writeOut(); });
}

ReplayGuard::~ReplayGuard() {
    writeOut();
}

bool ReplayGuard::accept(quint64 sender, qint64 sealedAt, const QByteArray& tag, qint64 now) {
    // The latest moment the window refuses: the strangers' floor never refuses more than that.
    const qint64 strangerBound = now - kWindow - 1;
    if (!m_strangerFloorBounded) {
        m_strangerFloor = std::min(m_strangerFloor, strangerBound);
        m_strangerFloorBounded = true;
    }
    if (sealedAt <= strangerBound || sealedAt > now + kWindow || sealedAt <= floorOf(sender))
        return false;
    const Entry entry{sealedAt, tag, sender};
    if (!remember(entry, strangerBound))
        return false;
    keep();
    return true;
}

bool ReplayGuard::remember(const Entry& entry, qint64 strangerBound) {
    // One look-up: a datagram remembered already leaves the index as it was.
    const qsizetype known = m_index.size();
    m_index.insert({entry.sealedAt, entry.tag});
    if (m_index.size() == known)
        return false;
    m_arrivals.push_back(entry);
    if (size() > kCapacity) {
        const Entry oldest = m_arrivals.front();
        m_arrivals.pop_front();
        m_index.remove({oldest.sealedAt, oldest.tag});
        raiseFloor(oldest.sender, oldest.sealedAt, strangerBound);
    }
    return true;
}

// The sender was heard: its floor rises to that moment, and it becomes the one heard last.
void ReplayGuard::raiseFloor(quint64 sender, qint64 moment, qint64 strangerBound) {
    const auto found = m_floors.find(sender);
    if (found != m_floors.end()) {
        Floor& floor = *found->second;
        floor.moment = std::max(floor.moment, moment);
        m_floorsHeard.splice(m_floorsHeard.end(), m_floorsHeard, found->second);
        return;
    }
    // A sender without a floor was held to the strangers' one: its new floor keeps refusing what that refused.
    const Floor floor{sender, std::max(moment, m_strangerFloor)};
    if (qsizetype(m_floors.size()) < kSenderCapacity) {
        m_floorsHeard.push_back(floor);
    } else {
        // The node of the sender heard least recently takes the new one: a full table allocates no node.
        Floor& dropped = m_floorsHeard.front();
        m_strangerFloor = std::max(m_strangerFloor, std::min(dropped.moment, strangerBound));
        m_floors.erase(dropped.sender);
        dropped = floor;
        m_floorsHeard.splice(m_floorsHeard.end(), m_floorsHeard, m_floorsHeard.begin());
    }
    m_floors.emplace(sender, std::prev(m_floorsHeard.end()));
}

qint64 ReplayGuard::floorOf(quint64 sender) const {
    const auto found = m_floors.find(sender);
    return found != m_floors.end() ? found->second->moment : m_strangerFloor;
}

void ReplayGuard::restore(const QList<ReplayRecord>& records) {
    for (const ReplayRecord& r : records) {
        switch (r.kind) {
        case ReplayRecord::Accepted:
            remember({r.moment, r.tag, r.sender}, kUnbounded);
            break;
        case ReplayRecord::SenderFloor:
            raiseFloor(r.sender, r.moment, kUnbounded);
            break;
        case ReplayRecord::StrangerFloor:
            m_strangerFloor = std::max(m_strangerFloor, r.moment);
            break;
        }
    }
    // A file written by an older client may hold a strangers' floor raised by a flood to far ahead.
    m_strangerFloorBounded = false;
}

QList<ReplayRecord> ReplayGuard::snapshot() const {
    QList<ReplayRecord> records;
    records.reserve(qsizetype(1 + m_floors.size() + m_arrivals.size()));
    records.append({ReplayRecord::StrangerFloor, 0, m_strangerFloor, {}});
    // In the order they were heard, so that reading them back keeps who is dropped first.
    for (const Floor& floor : m_floorsHeard)
        records.append({ReplayRecord::SenderFloor, floor.sender, floor.moment, {}});
    appendNewest(records, size());
    return records;
}

// The records of the count datagrams that arrived last, oldest first.
void ReplayGuard::appendNewest(QList<ReplayRecord>& records, qsizetype count) const {
    for (auto e = m_arrivals.end() - count; e != m_arrivals.end(); ++e)
        records.append({ReplayRecord::Accepted, e->sender, e->sealedAt, e->tag});
}

void ReplayGuard::keep() {
    if (!m_journal)
        return;
    ++m_unwritten;
    if (!m_writeTimer.isActive())
        m_writeTimer.start(kWriteAfterMs);
}

// The file gets what arrived since it was last written at its end; once it holds as many appended records as the
// memory holds datagrams, it is written afresh, so that it stays within a snapshot and a memory's worth of records.
// More unwritten arrivals than the memory holds come only with a rewrite. So does the first write, and the one after
// another process took the file away: the records appended before went with it.
void ReplayGuard::writeOut() {
    m_writeTimer.stop();
    if (!m_journal || m_unwritten == 0)
        return;
    if (!m_journal->isStarted() || m_journal->lostItsName() || m_journal->appended() + m_unwritten > kCapacity) {
        m_journal->rewrite(snapshot());
    } else {
        QList<ReplayRecord> records;
        appendNewest(records, m_unwritten);
        m_journal->append(records);
    }
    m_unwritten = 0;
}

QString replayMemoryPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/accepted-notifications.dat");
}
