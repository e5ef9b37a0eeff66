#include "net/replayguard.h"

namespace {

constexpr qint64 kWindow = kClockDriftMinutes * 60 * 1000;

} // namespace

bool ReplayGuard::accept(qint64 sealedAt, const QByteArray& tag, qint64 now) {
    // Nothing is forgotten because of the clock: one put back and forward again would let a copy in.
    if (sealedAt < now - kWindow || sealedAt > now + kWindow || sealedAt <= m_floor || sealedAt < m_earliest)
        return false;
    if (!m_accepted.emplace(sealedAt, tag).second)
        return false;
    if (size() > kCapacity) {
        m_floor = m_accepted.begin()->first;
        while (!m_accepted.empty() && m_accepted.begin()->first <= m_floor)
            m_accepted.erase(m_accepted.begin());
    }
    return true;
}
