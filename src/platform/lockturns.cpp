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

// A lock of the given kind on the announcement bytes first to last, taken or tested without waiting; true when
// taken, or when another holds one in the way. Locks of an open file description: another connection of this
// process counts as another workstation, and closing the file ends them.
bool lockBytes(int file, int command, short type, int first, int last) {
    ++gRequests;
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = first;
    range.l_len = last - first + 1;
    if (fcntl(file, command, &range) != 0)
        return false;
    return command != F_OFD_GETLK || range.l_type != F_UNLCK;
}

// The side file, made with the database file's permission bits whatever the umask, as the engine makes its journal:
// every user who may write the database takes turns. Read locks need only reading, so a file made by another user
// serves too. Only a plain file: a link is not followed (nothing is made where it points), and a pipe or a device by
// that name neither blocks nor serves. -1 without it, or where its file system takes no locks.
int openSideFile(const QByteArray& name, const QByteArray& database) {
    constexpr int kFlags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int file = ::open(name.constData(), kFlags | O_CREAT | O_EXCL, 0600);
    struct stat status = {};
    if (file >= 0) {
        if (::stat(database.constData(), &status) == 0)
            ::fchmod(file, status.st_mode & 0666);
    } else if (errno == EEXIST) {
        file = ::open(name.constData(), kFlags);
    }
    if (file < 0)
        return -1;
    struct flock probe = {};
    probe.l_type = F_WRLCK;
    probe.l_whence = SEEK_SET;
    probe.l_start = 1;
    probe.l_len = 1;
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
            [](int microseconds) { QThread::usleep(microseconds); }};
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
    m_top = 0;
}

void LockTurns::close() {
    done();
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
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
    m_file = openSideFile(name, QFile::encodeName(m_database));
    m_top = 0;
}

qint64 LockTurns::waited() {
    if (m_waitStart < 0)
        m_waitStart = m_timing.nowMs();
    return m_timing.nowMs() - m_waitStart;
}

void LockTurns::keepAnnouncing() {
    announce(level());
}

void LockTurns::pause() {
    const int front = m_tries - m_frontFrom;
    ++m_tries;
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
    // Bytes 1 to the level: a level only rises while the statement waits, so one call moves the announcement up;
    // and whoever looks above its own level meets every longer wait. Where the lock is not had, the announcement
    // stays where it was and is tried again.
    if (lockBytes(m_file, F_OFD_SETLK, level == 0 ? F_UNLCK : F_RDLCK, 1, level == 0 ? kLastByte : level))
        m_announced = level;
}

bool LockTurns::announcedFrom(int level) const {
    return level <= kLastByte && lockBytes(m_file, F_OFD_GETLK, F_WRLCK, level, kLastByte);
}

// The highest level announced, where one at the level or above is: upwards in growing steps, then halving.
int LockTurns::highestFrom(int locked) const {
    int low = locked;
    int high = kLastByte + 1;
    // A live announcement rises a level at a time: the first step is a level.
    for (int step = kTies; low + step < high; step *= 2) {
        if (!announcedFrom(low + step)) {
            high = low + step;
            break;
        }
        low += step;
    }
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (announcedFrom(middle) ? low : high) = middle;
    }
    return low;
}

// Keeps m_top on the highest announcement: withdrawn (its statement had its turn) and the next one looked for; or,
// every kRiseCheckMs and at every look once it seems stopped, risen. A stopped one is remembered however long this
// connection's own waits grow, so that it is waited out once.
void LockTurns::followTop(int mine) {
    const qint64 now = m_timing.nowMs();
    if (m_top > 0) {
        if (!announcedFrom(m_top)) {
            m_top = 0;
            m_quietLooks = 0;
        } else if (stale() || now - m_riseChecked >= kRiseCheckMs) {
            m_riseChecked = now;
            if (announcedFrom(m_top + 1)) {
                m_top = highestFrom(m_top + 1);
                m_topRose = now;
            }
        }
    }
    const int from = std::max(m_top, mine) + 1;
    if (m_top <= mine && announcedFrom(from)) {
        m_top = highestFrom(from);
        m_topRose = m_riseChecked = now;
    }
}

bool LockTurns::stale() const {
    return m_timing.nowMs() - m_topRose >= kStaleMs;
}

bool LockTurns::longerWaitAbove(int mine) {
    followTop(mine);
    return m_top > mine && !stale();
}

void LockTurns::awaitTurn(int limitMs) {
    if (m_file < 0)
        return;
    bool stepped = false;
    for (;;) {
        announce(level());
        if (!longerWaitAbove(m_announced) || waited() >= limitMs)
            break;
        stepped = true;
        m_timing.sleep(pauseMicroseconds(m_quietLooks++, kQuietCapUs));
    }
    // Next in line: the tries start again from the shortest pause, once a statement (two waits that took turns
    // at the front a level at a time would try as often as a short wait otherwise).
    if (stepped && m_frontFrom == 0)
        m_frontFrom = m_tries;
    if (m_frontSince < m_waitStart && m_announced > 0)
        m_frontSince = m_timing.nowMs();
}

void LockTurns::done() {
    announce(0);
    m_waitStart = -1;
    m_tries = 0;
    m_frontFrom = 0;
    m_quietLooks = 0;
}
