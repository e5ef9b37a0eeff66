#include "platform/lockturns.h"

#include <QFile>
#include <QThread>
#include <algorithm>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The pause before the next try: doubling from 1 ms up to a cap, each drawn from the upper half of its step so that
// waiting writers do not all wake at once. Growing steps keep the tries (each one a round trip on a share) few; the
// cap keeps a waiter from sleeping on long after the file came free.
constexpr int kFirstStepUs = 1000;
constexpr int kCapUs = 32000;
constexpr int kTriesToCap = 5;

int pauseMicroseconds(int tries) {
    const int step = tries >= kTriesToCap ? kCapUs : std::min(kCapUs, kFirstStepUs << tries);
    thread_local std::minstd_rand jitter{std::random_device{}()};
    return step / 2 + int(jitter() % unsigned(step / 2 + 1));
}

// A lock of the given kind on the announcement bytes first to last, taken or tested without waiting; true when
// taken, or when another holds one in the way. Locks of an open file description: another connection of this
// process counts as another workstation, and closing the file ends them.
bool lockBytes(int file, int command, short type, int first, int last) {
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = first;
    range.l_len = last - first + 1;
    if (fcntl(file, command, &range) != 0)
        return false;
    return command != F_OFD_GETLK || range.l_type != F_UNLCK;
}

} // namespace

LockTurns::~LockTurns() {
    close();
}

void LockTurns::open(const QString& databasePath) {
    close();
    // Read locks need only reading, so a file made by another user serves too. Only a plain file: a link is not
    // followed (nothing is made where it points), and a pipe or a device by that name neither blocks nor serves.
    m_file = ::open(QFile::encodeName(databasePath + QStringLiteral("-turns")).constData(),
                    O_RDONLY | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0666);
    struct stat status = {};
    if (m_file >= 0 && (::fstat(m_file, &status) != 0 || !S_ISREG(status.st_mode)))
        close();
}

void LockTurns::close() {
    done();
    if (m_file >= 0)
        ::close(m_file);
    m_file = -1;
}

qint64 LockTurns::waited() {
    if (!m_waited.isValid())
        m_waited.start();
    return m_waited.elapsed();
}

// Once announced, the others step aside and the lock comes free any moment: the shortest pause, not to leave it
// idle meanwhile.
void LockTurns::pause(int tries) const {
    QThread::usleep(pauseMicroseconds(m_announced > 0 ? 0 : tries));
}

// 0 before kAnnounceMs of waiting, then one more every kStepMs up to kLevels.
int LockTurns::level() const {
    if (!m_waited.isValid() || m_waited.elapsed() < kAnnounceMs)
        return 0;
    return int(std::min<qint64>(kLevels, 1 + (m_waited.elapsed() - kAnnounceMs) / kStepMs));
}

void LockTurns::announce(int level) {
    if (level == m_announced || m_file < 0)
        return;
    // Bytes 1 to the level: a level only rises while the statement waits, so one call moves the announcement up;
    // and whoever looks above its own level meets every longer wait.
    lockBytes(m_file, F_OFD_SETLK, level == 0 ? F_UNLCK : F_RDLCK, 1, level == 0 ? kLevels : level);
    m_announced = level;
}

bool LockTurns::othersAbove(int level) const {
    return level < kLevels && lockBytes(m_file, F_OFD_GETLK, F_WRLCK, level + 1, kLevels);
}

void LockTurns::awaitTurn(int limitMs) {
    if (m_file < 0)
        return;
    for (;;) {
        const int mine = level();
        announce(mine);
        if (!othersAbove(mine) || waited() >= limitMs)
            return;
        pause(kTriesToCap);
    }
}

void LockTurns::done() {
    announce(0);
    m_waited.invalidate();
}
