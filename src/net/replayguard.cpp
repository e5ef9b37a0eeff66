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
    // Starts the file afresh from what was read: a damaged tail goes, and appending starts from here.
    m_journal->rewrite(snapshot());
    m_writeTimer.setSingleShot(true);
    m_writeTimer.callOnTimeout([this] { writeOut(); });
}

ReplayGuard::~ReplayGuard() {
    writeOut();
}

bool ReplayGuard::accept(quint64 sender, qint64 sealedAt, const QByteArray& tag, qint64 now) {
    if (sealedAt < now - kWindow || sealedAt > now + kWindow || sealedAt <= floorOf(sender))
        return false;
    const Entry entry{sealedAt, tag, sender};
    if (!remember(entry))
        return false;
    keep();
    return true;
}

bool ReplayGuard::remember(const Entry& entry) {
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
        raiseFloor(oldest.sender, oldest.sealedAt);
    }
    return true;
}

void ReplayGuard::raiseFloor(quint64 sender, qint64 moment) {
    const auto found = m_floors.find(sender);
    if (found != m_floors.end()) {
        if (moment <= found->second)
            return;
        // The same node moves to its new place: a raised floor allocates nothing.
        auto node = m_floorsInOrder.extract({found->second, sender});
        node.value().first = moment;
        m_floorsInOrder.insert(std::move(node));
        found->second = moment;
        return;
    }
    // A sender without a floor was held to the strangers' one: its new floor keeps refusing what that refused.
    const qint64 floor = std::max(moment, m_strangerFloor);
    m_floors.emplace(sender, floor);
    m_floorsInOrder.emplace(floor, sender);
    if (qsizetype(m_floors.size()) > kSenderCapacity) {
        const auto [lowest, dropped] = *m_floorsInOrder.begin();
        m_floorsInOrder.erase(m_floorsInOrder.begin());
        m_floors.erase(dropped);
        m_strangerFloor = std::max(m_strangerFloor, lowest);
    }
}

qint64 ReplayGuard::floorOf(quint64 sender) const {
    const auto found = m_floors.find(sender);
    return found != m_floors.end() ? found->second : m_strangerFloor;
}

void ReplayGuard::restore(const QList<ReplayRecord>& records) {
    for (const ReplayRecord& r : records) {
        switch (r.kind) {
        case ReplayRecord::Accepted:
            remember({r.moment, r.tag, r.sender});
            break;
        case ReplayRecord::SenderFloor:
            raiseFloor(r.sender, r.moment);
            break;
        case ReplayRecord::StrangerFloor:
            m_strangerFloor = std::max(m_strangerFloor, r.moment);
            break;
        }
    }
}

QList<ReplayRecord> ReplayGuard::snapshot() const {
    QList<ReplayRecord> records;
    records.reserve(qsizetype(1 + m_floors.size() + m_arrivals.size()));
    records.append({ReplayRecord::StrangerFloor, 0, m_strangerFloor, {}});
    for (const auto& [floor, sender] : m_floorsInOrder)
        records.append({ReplayRecord::SenderFloor, sender, floor, {}});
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
// More unwritten arrivals than the memory holds come only with a rewrite.
void ReplayGuard::writeOut() {
    m_writeTimer.stop();
    if (!m_journal || m_unwritten == 0)
        return;
    if (m_journal->appended() + m_unwritten > kCapacity) {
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
