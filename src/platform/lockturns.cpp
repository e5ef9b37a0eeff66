#include "platform/lockturns.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The pause before the next try: doubling from 1 ms up to a cap, each drawn from the upper half of its step so that
// waiting writers do not all wake at once. Growing steps keep the tries (each one a round trip on a share) few; the
// cap keeps a waiter from sleeping on long after the file came free. After a long wait the pace is the engine's own
// (a try every 100 ms on the average).
constexpr int kFirstStepUs = 1000;
constexpr int kCapUs = 32000;
constexpr int kLongWaitMs = 2000;
constexpr int kLongCapUs = 133000;
// A statement that steps aside looks at the side file no more often than this once nothing changes there.
constexpr int kQuietCapUs = 133000;
// An announced statement that nobody waits longer than tries at the shortest pause for a while: the others step
// aside, and the lock is to come free any moment.
constexpr int kEagerMs = 200;

std::atomic<qint64> gRequests{0};

std::minstd_rand& tieBreak() {
    thread_local std::minstd_rand random{std::random_device{}()};
    return random;
}

int pauseMicroseconds(int tries, int capUs) {
    const int step = tries >= 16 ? capUs : int(std::min<qint64>(capUs, qint64(kFirstStepUs) << tries));
    return step / 2 + int(tieBreak()() % unsigned(step / 2 + 1));
}

// A lock of the given kind on the announcement bytes first to last (or none), without waiting; true when set. Locks
// of an open file description: another connection of this process counts as another workstation, and closing the
// file ends them.
bool setBytes(int file, short type, int first, int last) {
    ++gRequests;
    struct flock range = timedlockwait::byteRange(type, first, last);
    return fcntl(file, F_OFD_SETLK, &range) == 0;
}

// Whether another holds a lock on any of the bytes first to last; where so, the first such byte goes to *byte.
bool takenIn(int file, int first, int last, int* byte = nullptr) {
    ++gRequests;
    struct flock range = timedlockwait::byteRange(F_WRLCK, first, last);
    if (fcntl(file, F_OFD_GETLK, &range) != 0 || range.l_type == F_UNLCK)
        return false;
    if (byte)
        *byte = int(std::max<off_t>(first, range.l_start));
    return true;
}

// The side file, made with the database file's permission bits whatever the umask, as the engine makes its journal:
// every user who may write the database takes turns. Opened for writing where it may be, which waiting for bytes to
// come free needs; announcing needs only reading, so a file that may only be read serves too. Only a plain file: a
// link is not followed (nothing is made where it points), and a pipe or a device by that name neither blocks nor
// serves. -1 without it, or where its file system takes no locks.
int openSideFile(const QByteArray& name, const QByteArray& database) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int file = ::open(name.constData(), O_RDWR | kFlags | O_CREAT | O_EXCL, 0600);
    struct stat status = {};
    if (file >= 0) {
        if (::stat(database.constData(), &status) == 0)
            ::fchmod(file, status.st_mode & 0666);
    } else if (errno == EEXIST) {
        file = ::open(name.constData(), O_RDWR | kFlags);
        if (file < 0 && errno == EACCES)
            file = ::open(name.constData(), O_RDONLY | kFlags);
    }
    if (file < 0)
        return -1;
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
    m_file = openSideFile(QFile::encodeName(m_database + QStringLiteral("-turns")), QFile::encodeName(m_database));
    forgetOthers();
}

void LockTurns::close() {
    done();
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
    m_marked = false;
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
    ::close(m_file);
    m_marked = false;
    m_file = openSideFile(name, QFile::encodeName(m_database));
    forgetOthers();
}

void LockTurns::forgetOthers() {
    m_stopped.clear();
    m_watched = 0;
}

qint64 LockTurns::waited() {
    if (m_waitStart < 0)
        m_waitStart = m_timing.nowMs();
    return m_timing.nowMs() - m_waitStart;
}

void LockTurns::keepAnnouncing() {
    announce(level());
}

void LockTurns::pause(int limitMs, bool holdsNone) {
    const int front = m_tries - m_frontFrom;
    ++m_tries;
    if (holdsNone && m_announced > 0 && m_frontSince >= m_waitStart && awaitRelease(limitMs))
        return;
    const qint64 now = m_timing.nowMs();
    if (m_announced > 0 && now - m_frontSince < kEagerMs) {
        m_timing.sleep(pauseMicroseconds(1, kCapUs));
        return;
    }
    const bool longWait = m_waitStart >= 0 && now - m_waitStart >= kLongWaitMs;
    m_timing.sleep(pauseMicroseconds(front, longWait ? kLongCapUs : kCapUs));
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

void LockTurns::announce(int level) {
    if (level == m_announced || m_file < 0)
        return;
    if (m_announced == 0) {
        reopenWhenReplaced();
        if (m_file < 0)
            return;
    }
    // One byte at the statement's level: a level only rises while the statement waits, so the announcement moves
    // up; whoever looks above its own level meets every longer wait, and a byte that stays taken is a stopped one's.
    // Where the lock is not had, the announcement stays where it was and is tried again.
    if (level == 0) {
        setBytes(m_file, F_UNLCK, 1, kLastByte);
    } else if (!setBytes(m_file, F_RDLCK, level, level)) {
        return;
    } else if (m_announced > 0) {
        setBytes(m_file, F_UNLCK, m_announced, m_announced);
    }
    m_announced = level;
}

// The byte of one announcement from first to last, or 0 where there is none.
int LockTurns::announcedIn(int first, int last) const {
    int byte = 0;
    return first <= last && takenIn(m_file, first, last, &byte) ? byte : 0;
}

LockTurns::Found LockTurns::unknownAbove(int mine) const {
    int first = mine + 1;
    for (const int stopped : m_stopped) {
        if (stopped < first)
            continue;
        if (const int found = announcedIn(first, stopped - 1))
            return {found, first, stopped - 1};
        first = stopped + 1;
    }
    return {announcedIn(first, kLastByte), first, kLastByte};
}

// Another process announces a longer wait, and is not known to be stopped. The announcement found is watched: a
// live one moves up a level every kStepMs, so one that stays on its byte for kStaleMs is a stopped or hung
// process's, and is passed over from then on, by every statement of this connection, until its byte comes free.
LockTurns::Found LockTurns::longerWaitAbove(int mine) {
    const qint64 now = m_timing.nowMs();
    if (!m_stopped.empty() && now - m_stoppedChecked >= kStoppedCheckMs) {
        m_stoppedChecked = now;
        std::erase_if(m_stopped, [this](int stopped) { return announcedIn(stopped, stopped) == 0; });
    }
    for (;;) {
        const Found above = unknownAbove(mine);
        const int found = above.byte;
        if (found == 0) {
            m_watched = 0;
            return above;
        }
        if (found != m_watched) {
            // One lower than the one watched: that one had its turn, and the next in line may be this statement.
            if (found < m_watched)
                m_quietLooks = 0;
            m_watched = found;
            m_watchedSince = now;
            return above;
        }
        if (now - m_watchedSince < kStaleMs)
            return above;
        m_stopped.insert(std::upper_bound(m_stopped.begin(), m_stopped.end(), found), found);
        m_watched = 0;
    }
}

void LockTurns::awaitTurn(int limitMs) {
    if (m_file < 0)
        return;
    bool stepped = false;
    for (;;) {
        announce(level());
        const Found above = longerWaitAbove(m_announced);
        if (above.byte == 0 || waited() >= limitMs)
            break;
        stepped = true;
        stepAside(above, limitMs);
    }
    // Next in line: the tries start again from the shortest pause, once a statement (two waits that took turns
    // at the front a level at a time would try as often as a short wait otherwise).
    if (stepped && m_frontFrom == 0)
        m_frontFrom = m_tries;
    if (m_frontSince < m_waitStart && m_announced > 0)
        m_frontSince = m_timing.nowMs();
}

// Until the longer waits above this one are gone, for a level at most (the announcement moves up on waking); where
// the file system cannot wait so, a pause.
void LockTurns::stepAside(const Found& above, int limitMs) {
    if (!awaitFree(above.first, above.last, limitMs))
        m_timing.sleep(pauseMicroseconds(m_quietLooks++, kQuietCapUs));
}

// Next in line, while the one holding the lock marked it: until it lets go. False where it is not marked, or the
// file system cannot wait so.
bool LockTurns::awaitRelease(int limitMs) {
    return m_timing.awaitFreeBytes && takenIn(m_file, 0, 0) && awaitFree(0, 0, limitMs);
}

// Until the bytes first to last are free, for a level at most (the announcement moves up on waking) and never past
// the statement's limit; false where the file system cannot wait so.
bool LockTurns::awaitFree(int first, int last, int limitMs) {
    if (!m_timing.awaitFreeBytes)
        return false;
    ++gRequests;
    const int timeoutMs = int(std::clamp<qint64>(limitMs - waited(), 1, kStepMs));
    return m_timing.awaitFreeBytes(m_file, first, last, timeoutMs) != timedlockwait::Result::Failed;
}

// Only a lock had after a wait (the statement's wait started: it was refused or stepped aside): one had at once
// keeps the side file out of every transaction nobody waits for.
void LockTurns::markWriteLock(bool holds) {
    if (holds == m_marked || m_file < 0)
        return;
    if (!holds) {
        setBytes(m_file, F_UNLCK, 0, 0);
        m_marked = false;
    } else if (m_waitStart >= 0) {
        m_marked = setBytes(m_file, F_RDLCK, 0, 0);
    }
}

void LockTurns::done() {
    announce(0);
    markWriteLock(m_holdsWriteLock && m_holdsWriteLock());
    m_waitStart = -1;
    m_tries = 0;
    m_frontFrom = 0;
    m_quietLooks = 0;
}
