#include "net/replayguard.h"

#include <iterator>

namespace {

constexpr qint64 kWindow = kClockDriftMinutes * 60 * 1000;

} // namespace

bool ReplayGuard::accept(qint64 sealedAt, const QByteArray& tag, qint64 now) {
    // Forgets what lies outside the window: it would not be accepted again anyway. What lies ahead of it is left
    // by a clock put back; so is a floor ahead of it, which would otherwise refuse everything for that long.
    while (!m_accepted.empty() && m_accepted.begin()->first < now - kWindow)
        m_accepted.erase(m_accepted.begin());
    while (!m_accepted.empty() && std::prev(m_accepted.end())->first > now + kWindow)
        m_accepted.erase(std::prev(m_accepted.end()));
    if (m_floor > now + kWindow)
        m_floor = std::numeric_limits<qint64>::min();
    if (sealedAt < now - kWindow || sealedAt > now + kWindow || sealedAt <= m_floor)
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
