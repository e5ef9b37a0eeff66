#pragma once

#include <QByteArray>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>

// The file that a TZ value makes libc read the local zone from: the path after the optional ':' when it is
// absolute. Nothing when TZ names a zone or a rule; such a zone is not followed.
std::optional<QByteArray> zoneFileOf(const QByteArray& tz);

// With the zone file named in TZ, libc reads it once (see localzone.h). This keeps that reading in step with the
// file: at most once per interval it compares the file's identity with the one it saw last and, when it differs
// (a symlink pointed elsewhere, a file replaced or rewritten), makes libc read the file again.
class ZoneFollower {
public:
    explicit ZoneFollower(std::chrono::milliseconds interval);
    // While the interval runs this costs one steady-clock reading; any thread may call it.
    void follow();

private:
    struct FileIdentity {
        QByteArray path;
        quint64 device = 0, inode = 0;
        qint64 size = 0, modifiedNs = 0, changedNs = 0;
        bool operator==(const FileIdentity&) const = default;
    };
    static std::optional<FileIdentity> identityOf(const QByteArray& path);
    void check(std::chrono::steady_clock::rep at);

    const std::chrono::steady_clock::duration m_interval;
    std::atomic<std::chrono::steady_clock::rep> m_nextCheck{std::chrono::steady_clock::rep(0)};
    std::mutex m_checking;
    std::optional<FileIdentity> m_seen;
};

// The process's follower, checking once a second; the clock and the date texts call it before they convert a
// local time, so a change of the system's zone shows within about a second.
void followLocalZone();
