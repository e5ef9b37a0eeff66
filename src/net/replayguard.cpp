#include "net/replayguard.h"

#include <QStandardPaths>
#include <algorithm>

namespace {

constexpr qint64 kWindow = kClockDriftMinutes * 60 * 1000;

} // namespace

ReplayGuard::ReplayGuard(const QString& path) {
    if (path.isEmpty())
        return;
    m_journal = std::make_unique<ReplayJournal>(path);
    restore(m_journal->load());
    // Starts the file afresh from what was read: a damaged tail goes, and appending starts from here.
    m_journal->rewrite(snapshot());
}

bool ReplayGuard::accept(quint64 sender, qint64 sealedAt, const QByteArray& tag, qint64 now) {
    if (sealedAt < now - kWindow || sealedAt > now + kWindow || sealedAt <= floorOf(sender))
        return false;
    const Entry entry{sealedAt, tag, sender};
    if (!remember(entry))
        return false;
    keep(entry);
    return true;
}

bool ReplayGuard::remember(const Entry& entry) {
    if (!m_index.emplace(entry.sealedAt, entry.tag).second)
        return false;
    m_arrivals.push_back(entry);
    if (size() > kCapacity) {
        const Entry oldest = m_arrivals.front();
        m_arrivals.pop_front();
        m_index.erase({oldest.sealedAt, oldest.tag});
        raiseFloor(oldest.sender, oldest.sealedAt);
    }
    return true;
}

void ReplayGuard::raiseFloor(quint64 sender, qint64 moment) {
    const auto found = m_floors.find(sender);
    if (found != m_floors.end()) {
        if (moment <= found->second)
            return;
        m_floorsInOrder.erase({found->second, sender});
        found->second = moment;
        m_floorsInOrder.emplace(moment, sender);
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
    for (const Entry& e : m_arrivals)
        records.append({ReplayRecord::Accepted, e.sender, e.sealedAt, e.tag});
    return records;
}

// The file gets the datagram at its end; once as many have been added as the memory holds, it is written afresh,
// so that it stays within a snapshot and a memory's worth of records.
void ReplayGuard::keep(const Entry& entry) {
    if (!m_journal)
        return;
    if (m_journal->appended() >= kCapacity)
        m_journal->rewrite(snapshot());
    else
        m_journal->append({ReplayRecord::Accepted, entry.sender, entry.sealedAt, entry.tag});
}

QString replayMemoryPath() {
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return data.isEmpty() ? QString() : data + QStringLiteral("/accepted-notifications.dat");
}
