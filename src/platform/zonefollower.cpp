#include "platform/zonefollower.h"

#include <QtGlobal>
#include <sys/stat.h>
#include <time.h>

namespace {

qint64 nanoseconds(const timespec& t) {
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// libc reads its zone again only when the text of TZ differs from the last one it read. The same path with "/."
// in front names the same file in other words, so it never sees another zone, not even in between.
void rereadZoneFile(const QByteArray& tz, const QByteArray& path) {
    qputenv("TZ", "/." + path);
    tzset();
    qputenv("TZ", tz);
    tzset();
}

} // namespace

std::optional<QByteArray> zoneFileOf(const QByteArray& tz) {
    const QByteArray path = tz.startsWith(':') ? tz.sliced(1) : tz;
    if (!path.startsWith('/'))
        return std::nullopt;
    return path;
}

ZoneFollower::ZoneFollower(std::chrono::milliseconds interval) : m_interval(interval) {}

void ZoneFollower::follow() {
    const auto at = std::chrono::steady_clock::now().time_since_epoch().count();
    if (at >= m_nextCheck.load(std::memory_order_relaxed))
        check(at);
}

std::optional<ZoneFollower::FileIdentity> ZoneFollower::identityOf(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0)
        return std::nullopt;
    return FileIdentity{path,       quint64(st.st_dev),      quint64(st.st_ino),
                        st.st_size, nanoseconds(st.st_mtim), nanoseconds(st.st_ctim)};
}

void ZoneFollower::check(std::chrono::steady_clock::rep at) {
    std::unique_lock lock(m_checking, std::try_to_lock);
    if (!lock.owns_lock())
        return; // another thread is checking right now
    m_nextCheck.store(at + m_interval.count(), std::memory_order_relaxed);
    const QByteArray tz = qgetenv("TZ");
    const auto path = zoneFileOf(tz);
    if (!path)
        return;
    // A file missing for a moment (being replaced) would make libc fall back to UTC; keep the zone read last.
    const auto identity = identityOf(*path);
    if (!identity || identity == m_seen)
        return;
    rereadZoneFile(tz, *path);
    m_seen = identity;
}

void followLocalZone() {
    static ZoneFollower follower(std::chrono::seconds(1));
    follower.follow();
}
