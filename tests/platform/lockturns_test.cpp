#include "platform/connection.h"
#include "platform/lockturns.h"
#include "support/sqlitefixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace {

// Workstations that take turns on one side file, on a clock that moves only when one of them sleeps; each
// instance has its own open file, as each workstation has.
class LockTurnsTest : public testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(db.create({"CREATE TABLE G (G1 IDENTITY, G3 INT NULL)"})); }

    LockTurns::Timing timing() {
        return {[this] { return nowMs; },
                [this](int microseconds) {
                    sleptUs += microseconds;
                    ++sleeps;
                    nowMs = sleptUs / 1000;
                    if (whileSleeping)
                        whileSleeping();
                },
                fileSystemWaits ? std::function(awaitFreeBytes()) : nullptr};
    }
    // The file system's wait for bytes to come free, on the test's clock: what happens meanwhile happens at once, and
    // the wait ends then where the bytes came free, else after its whole time.
    std::function<timedlockwait::Result(int, int, int, int)> awaitFreeBytes() {
        return [this](int file, int first, int last, int timeoutMs) {
            ++fileSystemWaitsMade;
            if (whileSleeping)
                whileSleeping();
            struct flock range = timedlockwait::byteRange(F_WRLCK, first, last);
            if (fcntl(file, F_OFD_GETLK, &range) != 0)
                return timedlockwait::Result::Failed;
            advance(range.l_type == F_UNLCK ? 1 : timeoutMs);
            return range.l_type == F_UNLCK ? timedlockwait::Result::Free : timedlockwait::Result::TimedOut;
        };
    }
    std::unique_ptr<LockTurns> workstation() {
        auto turns = std::make_unique<LockTurns>(timing());
        turns->open(db.path);
        return turns;
    }
    // Waits as long as given and announces it, as a statement waiting that long does.
    void waitAndAnnounce(LockTurns& turns, qint64 ms) {
        turns.waited();
        advance(ms);
        turns.keepAnnouncing();
    }
    void advance(qint64 ms) {
        sleptUs += ms * 1000;
        nowMs = sleptUs / 1000;
    }
    // How long a new statement steps aside before it asks for the lock.
    qint64 steppedAside(LockTurns& turns, int limitMs = Connection::kBusyTimeoutMs) {
        const qint64 start = nowMs;
        turns.waited();
        turns.awaitTurn(limitMs);
        turns.done();
        return nowMs - start;
    }

    TempDatabase db;
    qint64 nowMs = 0;
    qint64 sleptUs = 0;
    int sleeps = 0;
    bool fileSystemWaits = false;
    int fileSystemWaitsMade = 0;
    std::function<void()> whileSleeping;
};

// A workstation stopped while it announced a long wait (suspended, held in a debugger) holds the others back only
// until its announcement is seen to stand still, and only once: later statements do not step aside for it.
TEST_F(LockTurnsTest, AStoppedAnnouncementIsWaitedOutOnce) {
    auto stopped = workstation();
    auto writer = workstation();
    waitAndAnnounce(*stopped, LockTurns::kAnnounceMs + 20 * LockTurns::kStepMs);

    const qint64 first = steppedAside(*writer);
    EXPECT_GT(first, 0);
    EXPECT_LE(first, LockTurns::kStaleMs + 200);
    for (int statement = 0; statement < 20; ++statement)
        EXPECT_EQ(steppedAside(*writer), 0) << "statement " << statement;

    // A new connection waits it out once too.
    auto another = workstation();
    EXPECT_LE(steppedAside(*another), LockTurns::kStaleMs + 200);
    EXPECT_EQ(steppedAside(*another), 0);
}

// A workstation stopped just after it announced, in the lowest level, is passed over once known, whether statements
// follow one another at once or seconds apart: each one's own wait soon rises past it, and they lose that time
// once between them, not each.
TEST_F(LockTurnsTest, AStoppedAnnouncementInTheLowestLevelIsWaitedOutOnceAcrossShortStatements) {
    for (const int apartMs : {0, 5000}) {
        SCOPED_TRACE(apartMs);
        auto stopped = workstation();
        auto writer = workstation();
        waitAndAnnounce(*stopped, LockTurns::kAnnounceMs + 10);
        qint64 total = 0;
        for (int statement = 0; statement < 40; ++statement) {
            total += steppedAside(*writer);
            advance(apartMs);
        }
        EXPECT_GT(total, 0);
        EXPECT_LE(total, LockTurns::kStaleMs + 200);
    }
}

// A lock on every byte above the marks that never moves (a wait frozen in the instant the file system woke it) is
// passed over whole, once.
TEST_F(LockTurnsTest, ALockOverManyBytesThatNeverMovesIsPassedOverWhole) {
    QFile frozen(db.path + "-turns");
    auto writer = workstation();
    ASSERT_TRUE(frozen.open(QIODevice::ReadWrite));
    struct flock span = timedlockwait::byteRange(F_WRLCK, LockTurns::kTies, LockTurns::kLastByte);
    ASSERT_EQ(fcntl(frozen.handle(), F_OFD_SETLK, &span), 0);
    EXPECT_LE(steppedAside(*writer), LockTurns::kStaleMs + 200);
    for (int statement = 0; statement < 10; ++statement)
        EXPECT_EQ(steppedAside(*writer), 0) << "statement " << statement;
}

// A workstation stopped after its commit, before it withdrew its mark, leaves a mark with no write lock behind it.
// The next in line sleeps on it for a level at most, once; having the lock itself, it knows the mark for a stopped
// one's and sleeps on it no more, while a live mark still makes it sleep until that one goes.
TEST_F(LockTurnsTest, AMarkLeftWithoutTheLockHoldsEachConnectionBackOnce) {
    fileSystemWaits = true;
    auto stopped = workstation();
    stopped->setWriteLockProbe([] { return true; });
    stopped->waited();
    stopped->done();

    bool holds = false;
    auto next = workstation();
    next->setWriteLockProbe([&] { return holds; });
    bool otherHolds = false;
    auto other = workstation();
    other->setWriteLockProbe([&] { return otherHolds; });
    // A statement announced at the front of the line is refused once, pauses, then has the lock.
    auto pausedAtTheFront = [&](LockTurns& turns, bool& lockHeld) {
        waitAndAnnounce(turns, LockTurns::kAnnounceMs + LockTurns::kStepMs);
        turns.awaitTurn(Connection::kBusyTimeoutMs);
        const qint64 start = nowMs;
        turns.pause(Connection::kBusyTimeoutMs, LockTurns::Held::Nothing);
        const qint64 paused = nowMs - start;
        lockHeld = true;
        turns.done();
        return paused;
    };
    auto commit = [](LockTurns& turns, bool& lockHeld) {
        lockHeld = false;
        turns.done();
    };

    EXPECT_GE(pausedAtTheFront(*next, holds), LockTurns::kStepMs);
    commit(*next, holds);
    for (int statement = 0; statement < 10; ++statement) {
        EXPECT_LT(pausedAtTheFront(*next, holds), 10) << "statement " << statement;
        commit(*next, holds);
    }

    // The other one learns it too, and then holds the lock, marked after a wait: the next in line sleeps until it
    // goes.
    pausedAtTheFront(*other, otherHolds);
    commit(*other, otherHolds);
    pausedAtTheFront(*other, otherHolds);
    whileSleeping = [&] { commit(*other, otherHolds); };
    const int waitsBefore = fileSystemWaitsMade;
    EXPECT_LT(pausedAtTheFront(*next, holds), 10);
    EXPECT_EQ(fileSystemWaitsMade, waitsBefore + 1);
    EXPECT_FALSE(otherHolds);
}

// A pipe by the side file's name keeps a connection from taking turns only until a plain side file can be made.
TEST_F(LockTurnsTest, ASideFileThatCouldNotBeOpenedIsLookedForAgain) {
    const QString side = db.path + "-turns";
    QFile::remove(side);
    ASSERT_EQ(::mkfifo(QFile::encodeName(side).constData(), 0600), 0);
    auto turns = workstation();
    EXPECT_FALSE(turns->hasSideFile());
    ASSERT_TRUE(QFile::remove(side));
    steppedAside(*turns);
    EXPECT_FALSE(turns->hasSideFile());
    advance(LockTurns::kReopenMs);
    steppedAside(*turns);
    EXPECT_TRUE(turns->hasSideFile());
}

// A live wait shorter than a stopped one's still holds the others back: the stopped one's byte is passed over, not
// everything below it.
TEST_F(LockTurnsTest, ALiveWaitBelowAStoppedOneStillHoldsTheOthersBack) {
    auto stopped = workstation();
    auto waiting = workstation();
    auto writer = workstation();
    waitAndAnnounce(*stopped, LockTurns::kAnnounceMs + 20 * LockTurns::kStepMs);
    ASSERT_LE(steppedAside(*writer), LockTurns::kStaleMs + 200);

    waitAndAnnounce(*waiting, LockTurns::kAnnounceMs + LockTurns::kStepMs);
    whileSleeping = [&] { waiting->keepAnnouncing(); };
    constexpr int kLimitMs = 3000;
    EXPECT_GE(steppedAside(*writer, kLimitMs), kLimitMs);
    whileSleeping = nullptr;
    waiting->done();
    EXPECT_EQ(steppedAside(*writer), 0);
}

// An announcement that keeps rising is a live wait: the others step aside for it as long as it lasts, and again
// once a stopped one goes on.
TEST_F(LockTurnsTest, ALiveAnnouncementHoldsTheOthersBackUntilItHasItsTurn) {
    auto waiting = workstation();
    auto writer = workstation();
    waitAndAnnounce(*waiting, LockTurns::kAnnounceMs + LockTurns::kStepMs);
    whileSleeping = [&] { waiting->keepAnnouncing(); };
    constexpr int kLimitMs = 4000;
    EXPECT_GE(steppedAside(*writer, kLimitMs), kLimitMs);

    whileSleeping = nullptr;
    waiting->done();
    EXPECT_EQ(steppedAside(*writer), 0);
}

// While another workstation holds the lock for a long time, a statement that waits for it, announced or not,
// tries it about as often as the engine's own busy handler (every 100 ms once it has waited a while), and looks at the
// side file no more often while it steps aside.
TEST_F(LockTurnsTest, ALongWaitTriesTheLockAFewTimesASecond) {
    struct Case {
        const char* name;
        bool anotherWaitsLonger;
    } cases[] = {{"next in line", false}, {"behind a longer wait", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto longer = workstation();
        if (c.anotherWaitsLonger) {
            waitAndAnnounce(*longer, LockTurns::kAnnounceMs + LockTurns::kStepMs);
            whileSleeping = [&] { longer->keepAnnouncing(); };
        }
        auto waiter = workstation();
        waiter->waited();
        const qint64 requestsBefore = LockTurns::requests();
        const qint64 start = nowMs;
        int tries = 0;
        for (; nowMs - start < 10000; ++tries) {
            waiter->pause(Connection::kBusyTimeoutMs, LockTurns::Held::Nothing);
            waiter->awaitTurn(Connection::kBusyTimeoutMs);
        }
        const double seconds = double(nowMs - start) / 1000;
        EXPECT_LT(tries / seconds, 14) << tries << " tries";
        EXPECT_LT((LockTurns::requests() - requestsBefore) / seconds, 40);
        waiter->done();
        longer->done();
        whileSleeping = nullptr;
    }
}

// A commit refused because another was looking at the file (a refused try holds a read lock for a moment) tries
// again within a fraction of the engine's first pause; readers that stay meet the engine's pace from its first pause
// on, one try more in all. Any other refused statement starts at the engine's first pause.
TEST_F(LockTurnsTest, ACommitWaitingForReadersTriesAgainAtOnceThenAtTheEnginesPace) {
    struct Pace {
        int tries = 0;
        qint64 firstUs = 0;
        qint64 secondUs = 0;
    };
    auto paceOver10s = [&](LockTurns::Held held) {
        auto turns = workstation();
        turns->waited();
        const qint64 start = nowMs;
        Pace pace;
        for (qint64 before = sleptUs; nowMs - start < 10000; ++pace.tries, before = sleptUs) {
            turns->pause(Connection::kBusyTimeoutMs, held);
            if (pace.tries < 2)
                (pace.tries == 0 ? pace.firstUs : pace.secondUs) = sleptUs - before;
        }
        turns->done();
        return pace;
    };
    const Pace commit = paceOver10s(LockTurns::Held::WriteLock);
    const Pace reader = paceOver10s(LockTurns::Held::ReadLock);
    const Pace writer = paceOver10s(LockTurns::Held::Nothing);
    EXPECT_LE(commit.firstUs, LockTurns::kReadersLeaveUs * 5 / 4);
    EXPECT_GE(commit.secondUs, 750);
    EXPECT_LE(commit.secondUs, 1250);
    EXPECT_GE(reader.firstUs, 750);
    EXPECT_GE(writer.firstUs, 750);
    // Each pause is drawn a quarter either side: the counts differ by a few between any two waits.
    EXPECT_LE(commit.tries, reader.tries * 11 / 10 + 1);
}

// A statement that steps aside sleeps until the longer wait above it is gone, and then goes at once, sending the
// file system no request meanwhile but one a level.
TEST_F(LockTurnsTest, AStatementSteppingAsideWakesWhenTheLongerWaitIsGone) {
    LockTurns longer;
    longer.open(db.path);
    longer.waited();
    // Levels ahead of the other one for as long as this one is held.
    QThread::msleep(LockTurns::kAnnounceMs + 2 * LockTurns::kStepMs);
    longer.keepAnnouncing();

    constexpr int kHeldMs = 600;
    const qint64 requestsBefore = LockTurns::requests();
    QElapsedTimer clock;
    clock.start();
    auto stepping = std::async(std::launch::async, [&] {
        LockTurns turns;
        turns.open(db.path);
        turns.waited();
        turns.awaitTurn(Connection::kBusyTimeoutMs);
        turns.done();
        return clock.elapsed();
    });
    QThread::msleep(kHeldMs);
    const qint64 withdrawn = clock.elapsed();
    longer.done();
    const qint64 went = stepping.get();
    EXPECT_GE(went, withdrawn);
    EXPECT_LT(went - withdrawn, 100);
    EXPECT_LT(LockTurns::requests() - requestsBefore, 8 + 6 * kHeldMs / LockTurns::kStepMs);
}

// The next in line sleeps while the one holding the lock marked it, and asks the moment it lets go; a lock had
// without a wait is not marked, and the next in line tries again after a short pause.
TEST_F(LockTurnsTest, TheNextInLineAsksTheMomentAMarkedLockGoes) {
    for (const bool holderWaited : {true, false}) {
        SCOPED_TRACE(holderWaited ? "had after a wait" : "had at once");
        bool holds = false;
        LockTurns holder;
        holder.open(db.path);
        holder.setWriteLockProbe([&] { return holds; });
        LockTurns next;
        next.open(db.path);
        next.waited();
        QThread::msleep(LockTurns::kAnnounceMs + LockTurns::kStepMs);
        next.awaitTurn(Connection::kBusyTimeoutMs);

        if (holderWaited) {
            holder.waited();
            holder.pause(Connection::kBusyTimeoutMs, LockTurns::Held::Nothing);
        }
        holds = true;
        holder.done();

        // Shorter than a level, which ends the sleep in any case.
        constexpr int kHeldMs = 150;
        QElapsedTimer clock;
        clock.start();
        auto paused = std::async(std::launch::async, [&] {
            next.pause(Connection::kBusyTimeoutMs, LockTurns::Held::Nothing);
            return clock.elapsed();
        });
        QThread::msleep(kHeldMs);
        const qint64 released = clock.elapsed();
        holds = false;
        holder.done();
        const qint64 asked = paused.get();
        if (holderWaited) {
            EXPECT_GE(asked, released);
            EXPECT_LT(asked - released, 50);
        } else {
            EXPECT_LT(asked, 50);
        }
        next.done();
    }
}

// The side file takes the database file's permission bits whatever the umask of the first workstation to open it,
// so that every user who may write the database takes turns.
TEST_F(LockTurnsTest, TheSideFileTakesTheDatabasesPermissions) {
    ASSERT_EQ(::chmod(QFile::encodeName(db.path).constData(), 0664), 0);
    QFile::remove(db.path + "-turns");
    const mode_t before = ::umask(077);
    auto turns = workstation();
    ::umask(before);
    ASSERT_TRUE(turns->hasSideFile());
    struct stat side = {};
    ASSERT_EQ(::stat(QFile::encodeName(db.path + "-turns").constData(), &side), 0);
    EXPECT_EQ(side.st_mode & 0777, 0664u);
}

// Opened through a link, the database takes turns on the side file beside the file itself; a side file removed
// while open is made again at the next announcement, so that everyone meets on the one that is there.
TEST_F(LockTurnsTest, TurnsAreTakenOnTheSideFileBesideTheFileItself) {
    const QString link = db.file("link.dat");
    ASSERT_TRUE(QFile::link(db.path, link));
    auto throughLink = std::make_unique<LockTurns>(timing());
    throughLink->open(link);
    EXPECT_FALSE(QFile::exists(link + "-turns"));
    auto direct = workstation();
    waitAndAnnounce(*throughLink, LockTurns::kAnnounceMs + LockTurns::kStepMs);
    EXPECT_GT(steppedAside(*direct), 0);
    throughLink->done();

    ASSERT_TRUE(QFile::remove(db.path + "-turns"));
    waitAndAnnounce(*throughLink, LockTurns::kAnnounceMs + LockTurns::kStepMs);
    EXPECT_TRUE(QFile::exists(db.path + "-turns"));
    auto later = workstation();
    EXPECT_GT(steppedAside(*later), 0);
}

} // namespace
