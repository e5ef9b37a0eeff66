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
#include <limits>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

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

// Another's lock on any of the bytes first to last, as the file system reports it: one of them where there are
// several, with its own first and last byte.
struct Lock {
    short type;
    off_t first;
    off_t last;
};

std::optional<Lock> lockIn(int file, int first, int last) {
    ++gRequests;
    struct flock range = timedlockwait::byteRange(F_WRLCK, first, last);
    if (fcntl(file, F_OFD_GETLK, &range) != 0 || range.l_type == F_UNLCK)
        return std::nullopt;
    const off_t end = range.l_len == 0 ? std::numeric_limits<off_t>::max() : range.l_start + range.l_len - 1;
    return Lock{range.l_type, range.l_start, end};
}

// An announcement or a mark. A lock over many bytes, or a write lock (a wait woken for an instant), is nobody's.
bool isTurn(const Lock& lock) {
    return lock.type == F_RDLCK && lock.first == lock.last;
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
int openPlainSideFile(const QByteArray& name, const QByteArray& database, bool make) {
    constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
    int file = make ? ::open(name.constData(), O_RDWR | kFlags | O_CREAT | O_EXCL, 0600) : -1;
    if (file >= 0) {
        shareLikeDatabase(file, database);
    } else if (!make || errno == EEXIST) {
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

void LockTurns::open(const QString& databasePath, Making making) {
    close();
    m_making = making;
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
    m_file = openPlainSideFile(QFile::encodeName(m_database + QStringLiteral("-turns")), QFile::encodeName(m_database),
                               m_making == Making::Make);
    m_sightings.clear();
    m_wholeAt = -1;
    if (m_file < 0)
        m_reopenAt = m_timing.nowMs() + kReopenMs;
}

void LockTurns::makeSideFile() {
    m_making = Making::Make;
    if (m_file < 0 && !m_database.isEmpty())
        openSideFile();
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
    if (held == Held::Nothing) {
        // The look right before the try: whoever announced meanwhile is stepped aside for.
        do {
            m_timing.sleep(pauseMicroseconds(m_pauses++));
            awaitTurn(limitMs);
        } while (m_writes && m_writeLockTaken && waited() < limitMs && m_writeLockTaken());
        return;
    }
    const int pauses = m_pauses++;
    if (held == Held::ReadLock)
        m_timing.sleep(pauseMicroseconds(pauses));
    else if (pauses == 0)
        // The commit keeps new readers out meanwhile: only those that were looking hold it back, and they are quick.
        m_timing.sleep(drawnAround(kReadersLeaveUs));
    else
        m_timing.sleep(pauseMicroseconds(pauses - 1));
    keepAnnouncing();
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

bool LockTurns::turnOn(int byte) const {
    const std::optional<Lock> lock = lockIn(m_file, byte, byte);
    return lock && isTurn(*lock) && lock->first == byte;
}

bool LockTurns::stopped(const Sighting& sighting, qint64 now) {
    return now - sighting.since >= kStaleMs;
}

// The bytes a look searches, up to the given byte: the marks once the statement announced, and the levels above its
// own. One range, so that a look that finds nothing asks once; the shorter waits within it are passed over.
LockTurns::Range LockTurns::lookRange(int top) const {
    if (top > m_announced)
        return {m_announced > 0 ? 0 : kTies, top};
    return {0, m_announced > 0 ? kTies - 1 : -1};
}

// The bytes around one whose turns are not before this statement's own: a mark before it announced (and with it every
// mark), a shorter wait (and with it every shorter wait).
std::optional<LockTurns::Range> LockTurns::notBefore(int byte) const {
    if (byte < kTies && m_announced == 0)
        return Range{0, kTies - 1};
    if (byte >= kTies && byte <= m_announced)
        return Range{kTies, m_announced};
    return std::nullopt;
}

int LockTurns::turnBefore() {
    const qint64 now = m_timing.nowMs();
    const bool anyStopped = std::ranges::any_of(m_sightings, [now](const Sighting& s) { return stopped(s, now); });
    const bool anySuspect = std::ranges::any_of(
        m_sightings, [now](const Sighting& s) { return !stopped(s, now) && now - s.since >= kSuspectMs; });
    if (m_wholeAt < 0 || anySuspect || (anyStopped && now - m_wholeAt >= kStoppedCheckMs))
        return wholeLook(now);
    return quickLook(now, anyStopped);
}

// Every sighting is looked at again, and every turn before this statement's own is met.
int LockTurns::wholeLook(qint64 now) {
    std::erase_if(m_sightings, [this](const Sighting& s) { return !turnOn(s.byte); });
    m_wholeAt = now;
    m_liveTop = 1;
    searchAround(lookRange(kLastByte), now, false);
    for (const Sighting& s : m_sightings) {
        if (now - s.since < kSuspectMs && s.byte >= kTies)
            m_liveTop = std::max(m_liveTop, s.byte / kTies);
    }
    return firstStanding(now);
}

// The sightings not stopped are looked at again; without one standing before this statement's own, the search stops
// at the first turn it meets, and among stopped ones goes only as high as a live announcement may have risen since
// the last whole look: a new one starts in the lowest level and rises a level every kStepMs (two to spare for one
// late to rise), and one standing then rises from there.
int LockTurns::quickLook(qint64 now, bool anyStopped) {
    std::erase_if(m_sightings, [&](const Sighting& s) { return !stopped(s, now) && !turnOn(s.byte); });
    if (const int standing = firstStanding(now); standing >= 0)
        return standing;
    const qint64 risen = m_liveTop + 2 + (now - m_wholeAt) / kStepMs;
    const int top = anyStopped && risen < kLevels ? int(risen + 1) * kTies - 1 : kLastByte;
    return searchAround(lookRange(top), now, true);
}

int LockTurns::firstStanding(qint64 now) const {
    const auto standing =
        std::ranges::find_if(m_sightings, [&](const Sighting& s) { return !stopped(s, now) && !notBefore(s.byte); });
    return standing == m_sightings.end() ? -1 : standing->byte;
}

// Searches the range between the sightings (each stands, or is stopped and passed over) for turns not yet seen,
// which become sightings from now; the first one met where the search stops there, -1 where there is none.
int LockTurns::searchAround(Range range, qint64 now, bool stopAtFirst) {
    std::vector<int> met;
    for (const Sighting& s : m_sightings) {
        if (s.byte < range.first || s.byte > range.last || notBefore(s.byte))
            continue;
        search({range.first, s.byte - 1}, met, stopAtFirst);
        range.first = s.byte + 1;
        if (stopAtFirst && !met.empty())
            break;
    }
    if (!stopAtFirst || met.empty())
        search(range, met, stopAtFirst);
    for (const int byte : met)
        m_sightings.insert(std::ranges::upper_bound(m_sightings, byte, {}, &Sighting::byte), {byte, now});
    return met.empty() ? -1 : met.front();
}

// Whatever else the file system reports is searched around. A lock over the levels that is no turn hides live ones
// beneath it, which may stand anywhere once it goes: the looks search every level until the next whole one. Each
// search is of a range smaller than the one it came from, so it ends however the file system answers.
void LockTurns::search(Range range, std::vector<int>& met, bool stopAtFirst) {
    if (range.first > range.last || (stopAtFirst && !met.empty()))
        return;
    const std::optional<Lock> lock = lockIn(m_file, range.first, range.last);
    if (!lock)
        return;
    const std::optional<Range> passed = isTurn(*lock) ? notBefore(int(lock->first)) : std::nullopt;
    const int low = int(std::clamp<off_t>(passed ? passed->first : lock->first, range.first, range.last));
    const int high = int(std::clamp<off_t>(passed ? passed->last : lock->last, low, range.last));
    if (isTurn(*lock) && !passed)
        met.push_back(low);
    else if (!isTurn(*lock) && high >= kTies)
        m_liveTop = kLevels;
    search({range.first, low - 1}, met, stopAtFirst);
    search({high + 1, range.last}, met, stopAtFirst);
}

void LockTurns::awaitTurn(int limitMs) {
    if (!sideFileReady())
        return;
    for (;;) {
        announce(level());
        const int turn = turnBefore();
        if (turn < 0) {
            // First in line, once a statement: the pauses start again from the shortest, for a lock held unmarked may
            // be about to come free.
            if (m_announced > 0 && !m_cameFirst) {
                m_cameFirst = true;
                m_pauses = 0;
            }
            return;
        }
        if (waited() >= limitMs)
            return;
        switch (awaitGone(turn, limitMs)) {
        case timedlockwait::Result::Free:
            std::erase_if(m_sightings, [turn](const Sighting& s) { return s.byte == turn; });
            break;
        case timedlockwait::Result::TimedOut:
            break;
        case timedlockwait::Result::Failed:
            m_timing.sleep(pauseMicroseconds(m_quietLooks++));
            break;
        }
    }
}

void LockTurns::awaitTurnToWrite(int limitMs) {
    m_writes = true;
    awaitTurn(limitMs);
}

// Until the turn goes, for a level at most (this statement's own announcement rises meanwhile) and never past the
// statement's limit.
timedlockwait::Result LockTurns::awaitGone(int turn, int limitMs) {
    if (!m_timing.awaitFreeBytes)
        return timedlockwait::Result::Failed;
    ++gRequests;
    // Awake when the statement's own announcement rises, so that it never stands longer on a byte than kSuspectMs,
    // and when the turn has stood long enough to be judged.
    const qint64 waitedMs = waited();
    qint64 timeoutMs =
        std::min<qint64>(limitMs - waitedMs, waitedMs < kAnnounceMs ? kAnnounceMs - waitedMs
                                                                    : kStepMs - (waitedMs - kAnnounceMs) % kStepMs);
    const auto sighting = std::ranges::find(m_sightings, turn, &Sighting::byte);
    if (sighting != m_sightings.end()) {
        const qint64 stood = m_timing.nowMs() - sighting->since;
        timeoutMs = std::min(timeoutMs, (stood < kSuspectMs ? kSuspectMs : kStaleMs) - stood);
    }
    timeoutMs = std::clamp<qint64>(timeoutMs, 1, kStepMs);
    return m_timing.awaitFreeBytes(m_file, turn, turn, int(timeoutMs));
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
        const int byte = int(tieBreak()() % kTies);
        if (setBytes(m_file, F_RDLCK, byte, byte))
            m_mark = byte;
    }
}

void LockTurns::done() {
    // Marked before the announcement goes: the next in line wakes to find the mark.
    markWriteLock(m_holdsWriteLock && m_holdsWriteLock());
    announce(0);
    m_waitStart = -1;
    m_writes = false;
    m_pauses = 0;
    m_quietLooks = 0;
    m_cameFirst = false;
}
