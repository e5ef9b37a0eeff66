#include "platform/lockturns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// The engine's own pauses between tries (ms), each drawn a quarter either side so that waiting writers do not all
// wake at once: short at first, then a try every 100 ms. Each try is a round trip on a share.
constexpr std::array<int, 12> kPausesMs{1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};

std::atomic<qint64> gRequests{0};

std::minstd_rand& tieBreak() {
    thread_local std::minstd_rand random{std::random_device{}()};
    return random;
}

int drawnAround(int microseconds) {
    return microseconds * 3 / 4 + int(tieBreak()() % unsigned(microseconds / 2 + 1));
}

int pauseMicroseconds(int tries) {
    return drawnAround(kPausesMs[size_t(std::min<int>(tries, kPausesMs.size() - 1))] * 1000);
}

// A lock of the given kind on the bytes first to last (or none), without waiting; true when set. Locks of an open
// file description: another connection of this process counts as another workstation, and closing the file ends
// them.
bool setBytes(int file, short type, int first, int last) {
    ++gRequests;
    struct flock range = timedlockwait::byteRange(type, first, last);
    return fcntl(file, F_OFD_SETLK, &range) == 0;
}

// Whether another holds a lock on any of the bytes first to last; where so, the first byte of one such lock and
// its last up to last go to *taken.
bool takenIn(int file, int first, int last, std::pair<int, int>* taken) {
    ++gRequests;
    struct flock range = timedlockwait::byteRange(F_WRLCK, first, last);
    if (fcntl(file, F_OFD_GETLK, &range) != 0 || range.l_type == F_UNLCK)
        return false;
    const off_t end = range.l_len == 0 ? last : range.l_start + range.l_len - 1;
    *taken = {int(range.l_start), int(std::min<off_t>(last, end))};
    return true;
}

// A side file just made takes the database file's permission bits whatever the umask, and its group (as root, its
// owner too), as the engine makes its journal: every user who may write the database opens it and takes turns. A
// member of a group may give a file of its own to that group.
void shareLikeDatabase(int file, const QByteArray& database) {
    struct stat status = {};
    if (::stat(database.constData(), &status) != 0)
        return;
    const uid_t owner = ::geteuid() == 0 ? status.st_uid : uid_t(-1);
    if (::fchown(file, owner, status.st_gid) != 0) {
        // Not a member: the maker's group stays, and the permission bits still let the database's group in.
    }
    ::fchmod(file, status.st_mode & 0666);
}

// The side file, opened for writing where it may be, which waiting for bytes to come free needs; announcing needs
// only reading, so a file that may only be read serves too. Only a plain file: a link is not followed (nothing is
// made where it points), and a pipe or a device by that name neither blocks nor serves. -1 without it, or where
// its file system takes no locks.
int openPlainSideFile(const QByteArray& name, const QByteArray& database) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int file = ::open(name.constData(), O_RDWR | kFlags | O_CREAT | O_EXCL, 0600);
    if (file >= 0) {
        shareLikeDatabase(file, database);
    } else if (errno == EEXIST) {
        file = ::open(name.constData(), O_RDWR | kFlags);
        if (file < 0 && errno == EACCES)
            file = ::open(name.constData(), O_RDONLY | kFlags);
    }
    if (file < 0)
        return -1;
    struct stat status = {};
    struct flock probe = timedlockwait::byteRange(F_WRLCK, 1, 1);
    if (::fstat(file, &status) != 0 || !S_ISREG(status.st_mode) || fcntl(file, F_OFD_GETLK, &probe) != 0) {
        ::close(file);
        return -1;
    }
    return file;
}

} // namespace

LockTurns::Timing LockTurns::systemTiming() {
    return {[] {
                static const QElapsedTimer clock = [] {
                    QElapsedTimer started;
                    started.start();
                    return started;
                }();
                return clock.elapsed();
            },
            [](int microseconds) { QThread::usleep(microseconds); }, timedlockwait::awaitFreeBytes};
}

qint64 LockTurns::requests() {
    return gRequests;
}

LockTurns::~LockTurns() {
    close();
}

void LockTurns::open(const QString& databasePath) {
    close();
    // The file the path leads to: a database opened through a link takes turns beside the file itself.
    const QString canonical = QFileInfo(databasePath).canonicalFilePath();
    m_database = canonical.isEmpty() ? databasePath : canonical;
    openSideFile();
}

void LockTurns::close() {
    done();
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    m_mark = -1;
}

void LockTurns::openSideFile() {
    if (m_file >= 0)
        ::close(m_file);
    m_mark = -1;
    m_file = openPlainSideFile(QFile::encodeName(m_database + QStringLiteral("-turns")), QFile::encodeName(m_database));
    m_seen.clear();
    m_stopped.clear();
    if (m_file < 0)
        m_reopenAt = m_timing.nowMs() + kReopenMs;
}

// Without a side file (a pipe, a link or a folder stood by its name, or it could not be made), it is looked for
// again once in a while, so that turns are taken once a plain one is there.
bool LockTurns::sideFileReady() {
    if (m_file < 0 && !m_database.isEmpty() && m_timing.nowMs() >= m_reopenAt)
        openSideFile();
    return m_file >= 0;
}

// A side file removed or replaced while the database is open is made or opened again, so that everyone takes turns
// on the one that is there.
void LockTurns::reopenWhenReplaced() {
    struct stat there = {};
    struct stat mine = {};
    const QByteArray name = QFile::encodeName(m_database + QStringLiteral("-turns"));
    if (::lstat(name.constData(), &there) == 0 && ::fstat(m_file, &mine) == 0 && there.st_ino == mine.st_ino &&
        there.st_dev == mine.st_dev)
        return;
    openSideFile();
}

qint64 LockTurns::waited() {
    if (m_waitStart < 0)
        m_waitStart = m_timing.nowMs();
    return m_timing.nowMs() - m_waitStart;
}

void LockTurns::keepAnnouncing() {
    announce(level());
}

void LockTurns::pause(int limitMs, Held held) {
    const int tries = m_tries++;
    if (held == Held::Nothing && m_announced > 0 && awaitMarksGone(limitMs))
        return;
    if (held != Held::WriteLock) {
        m_timing.sleep(pauseMicroseconds(tries));
    } else if (tries == 0) {
        // The commit keeps new readers out meanwhile: only those that were looking hold it back, and they are quick.
        m_timing.sleep(drawnAround(kReadersLeaveUs));
    } else {
        m_timing.sleep(pauseMicroseconds(tries - 1));
    }
}

// 0 before kAnnounceMs of waiting, then one more every kStepMs up to kLevels: as a byte of the side file, each level
// kTies bytes above the one before, the statement's own tie-break within it.
int LockTurns::level() {
    if (m_waitStart < 0)
        return 0;
    const qint64 waitedMs = m_timing.nowMs() - m_waitStart;
    if (waitedMs < kAnnounceMs)
        return 0;
    if (m_announced == 0)
        m_tie = int(tieBreak()() % kTies);
    return int(std::min<qint64>(kLevels, 1 + (waitedMs - kAnnounceMs) / kStepMs)) * kTies + m_tie;
}

// One byte at the statement's level: a level only rises while the statement waits, so the announcement moves up.
// Where the lock is not had, the announcement stays where it was and is tried again.
void LockTurns::announce(int level) {
    if (level == m_announced || m_file < 0)
        return;
    if (m_announced == 0) {
        reopenWhenReplaced();
        if (m_file < 0)
            return;
    }
    if (level > 0 && !setBytes(m_file, F_RDLCK, level, level))
        return;
    if (m_announced > 0)
        setBytes(m_file, F_UNLCK, m_announced, m_announced);
    m_announced = level;
}

LockTurns::Found LockTurns::takenIn(int first, int last) const {
    Found found;
    std::pair<int, int> taken;
    if (first <= last && ::takenIn(m_file, first, last, &taken))
        found = {taken.first, taken.second, first, last};
    return found;
}

LockTurns::Found LockTurns::liveIn(int first, int last) const {
    if (m_file < 0)
        return {};
    for (const Bytes& stopped : m_stopped) {
        if (stopped.last < first)
            continue;
        if (stopped.first > last)
            break;
        if (const Found found = takenIn(first, stopped.first - 1); found.byte >= 0)
            return found;
        first = std::max(first, stopped.last + 1);
    }
    return takenIn(first, last);
}

LockTurns::Found LockTurns::longerWaitAbove(int mine) {
    lookAgainAtStopped();
    passOverRisenPast(mine);
    const qint64 now = m_timing.nowMs();
    for (;;) {
        const Found above = liveIn(std::max(mine + 1, kTies), kLastByte);
        if (above.byte < 0 || !standsStill(above.byte, now))
            return above;
        passOver(above);
    }
}

// Whether the byte has been found taken at every look for kStaleMs, none of them a kStaleMs after the one before.
bool LockTurns::standsStill(int byte, qint64 now) {
    std::erase_if(m_seen, [now](const Seen& seen) { return seen.risenPast < 0 && now - seen.last > kStaleMs; });
    for (Seen& seen : m_seen) {
        if (seen.byte == byte) {
            seen.last = now;
            return now - seen.since >= kStaleMs;
        }
    }
    m_seen.push_back({byte, now, now, -1});
    return false;
}

// A longer wait found above rises at least as fast as this one: a lock still there a level's time after this
// connection's wait rose past it is a stopped process's. Looked at once that time has passed, in whatever statement
// looks next.
void LockTurns::passOverRisenPast(int mine) {
    const qint64 now = m_timing.nowMs();
    for (Seen& seen : m_seen) {
        if (seen.risenPast < 0 && seen.byte < mine)
            seen.risenPast = now;
    }
    std::vector<int> due;
    std::erase_if(m_seen, [&](const Seen& seen) {
        if (seen.risenPast < 0 || now - seen.risenPast < kStepMs)
            return false;
        due.push_back(seen.byte);
        return true;
    });
    for (const int byte : due) {
        if (const Found still = takenIn(byte, byte); still.byte >= 0)
            passOver(still);
    }
}

void LockTurns::passOver(const Found& taken) {
    std::erase_if(m_seen, [&taken](const Seen& seen) { return seen.byte == taken.byte; });
    const Bytes bytes{taken.byte, taken.byteLast};
    m_stopped.insert(std::upper_bound(m_stopped.begin(), m_stopped.end(), bytes,
                                      [](const Bytes& a, const Bytes& b) { return a.first < b.first; }),
                     bytes);
}

void LockTurns::lookAgainAtStopped() {
    const qint64 now = m_timing.nowMs();
    if (m_stopped.empty() || now - m_stoppedChecked < kStoppedCheckMs)
        return;
    m_stoppedChecked = now;
    std::erase_if(m_stopped, [this](const Bytes& stopped) { return takenIn(stopped.first, stopped.last).byte < 0; });
}

void LockTurns::awaitTurn(int limitMs) {
    if (!sideFileReady())
        return;
    for (;;) {
        announce(level());
        const Found above = longerWaitAbove(m_announced);
        if (above.byte < 0) {
            // First in line, once a statement: the pauses start again from the shortest, for a lock held unmarked
            // is about to come free.
            if (m_announced > 0 && !m_cameFirst) {
                m_cameFirst = true;
                m_tries = 0;
            }
            return;
        }
        if (waited() >= limitMs)
            return;
        if (awaitFree(above, limitMs) == timedlockwait::Result::Failed)
            m_timing.sleep(pauseMicroseconds(m_quietLooks++));
    }
}

// Until the live marks are gone, for a level at most; false where there is none, or the file system cannot wait.
// A sleep that runs out may have been on a stopped one's mark: the statement sleeps on marks no more, and looks at
// them once it has the lock.
bool LockTurns::awaitMarksGone(int limitMs) {
    if (m_file < 0 || m_marksOutlasted)
        return false;
    lookAgainAtStopped();
    const Found mark = liveIn(0, kTies - 1);
    if (mark.byte < 0)
        return false;
    switch (awaitFree(mark, limitMs)) {
    case timedlockwait::Result::Free:
        return true;
    case timedlockwait::Result::TimedOut:
        m_marksOutlasted = true;
        return true;
    case timedlockwait::Result::Failed:
        break;
    }
    return false;
}

// Until the bytes are free, for a level at most (an announcement moves up on waking) and never past the statement's
// limit.
timedlockwait::Result LockTurns::awaitFree(const Found& bytes, int limitMs) {
    if (!m_timing.awaitFreeBytes)
        return timedlockwait::Result::Failed;
    ++gRequests;
    const int timeoutMs = int(std::clamp<qint64>(limitMs - waited(), 1, kStepMs));
    return m_timing.awaitFreeBytes(m_file, bytes.first, bytes.last, timeoutMs);
}

// A mark byte that none of the known stopped ones takes.
int LockTurns::freeMarkByte() {
    const int drawn = int(tieBreak()() % kTies);
    for (int i = 0; i < kTies; ++i) {
        const int byte = (drawn + i) % kTies;
        if (std::none_of(m_stopped.begin(), m_stopped.end(),
                         [byte](const Bytes& stopped) { return stopped.first <= byte && byte <= stopped.last; }))
            return byte;
    }
    return drawn;
}

// Only a lock had after a wait (the statement's wait started: it was refused or stepped aside): one had at once
// keeps the side file out of every transaction nobody waits for.
void LockTurns::markWriteLock(bool holds) {
    if (m_file < 0)
        return;
    if (!holds && m_mark >= 0) {
        setBytes(m_file, F_UNLCK, m_mark, m_mark);
        m_mark = -1;
    } else if (holds && m_mark < 0 && m_waitStart >= 0) {
        const int byte = freeMarkByte();
        if (setBytes(m_file, F_RDLCK, byte, byte))
            m_mark = byte;
    }
}

void LockTurns::done() {
    const bool holds = m_holdsWriteLock && m_holdsWriteLock();
    // Holding the write lock, this connection knows that a mark still standing is a stopped process's.
    if (holds && m_marksOutlasted) {
        if (const Found standing = liveIn(0, kTies - 1); standing.byte >= 0)
            passOver(standing);
    }
    // Marked before the announcement goes: the next in line wakes to find the mark.
    markWriteLock(holds);
    announce(0);
    m_waitStart = -1;
    m_tries = 0;
    m_quietLooks = 0;
    m_cameFirst = false;
    m_marksOutlasted = false;
}
