#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/lockturns.h"
#include "support/sqlitefixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <fcntl.h>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <optional>
#include <set>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// How long after the release began and after it ended the waiting call returned (negative: before). A commit's
// release takes as long as its writes reach the disk, which a busy disk makes long.
struct Returned {
    qint64 afterReleaseBegan;
    qint64 afterReleaseEnded;
};

// Runs the waiting call on a thread of its own, lets it wait heldMs, then releases.
Returned returnedAfterRelease(const std::function<void()>& waiting, int heldMs, const std::function<void()>& release) {
    QElapsedTimer clock;
    clock.start();
    auto returned = std::async(std::launch::async, [&] {
        waiting();
        return clock.elapsed();
    });
    QThread::msleep(heldMs);
    const qint64 began = clock.elapsed();
    release();
    const qint64 ended = clock.elapsed();
    const qint64 at = returned.get();
    return {at - began, at - ended};
}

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
                    eachSleepUs.push_back(microseconds);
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
    std::vector<int> eachSleepUs;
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
// follow one another at once or seconds apart, and however short their lock wait: the others lose that time once
// between their statements, not each.
TEST_F(LockTurnsTest, AStoppedAnnouncementInTheLowestLevelIsWaitedOutOnceAcrossShortStatements) {
    for (const int apartMs : {0, 5000}) {
        for (const int limitMs : {Connection::kBusyTimeoutMs, 200}) {
            SCOPED_TRACE(testing::Message() << apartMs << " ms apart, " << limitMs << " ms lock wait");
            auto stopped = workstation();
            auto writer = workstation();
            waitAndAnnounce(*stopped, LockTurns::kAnnounceMs + 10);
            qint64 total = 0;
            for (int statement = 0; statement < 40; ++statement) {
                total += steppedAside(*writer, limitMs);
                advance(apartMs);
            }
            EXPECT_GT(total, 0);
            EXPECT_LE(total, LockTurns::kStaleMs + 200);
        }
    }
}

// Still one-byte turns on the side file, as workstations frozen while they announced (or marked) leave them: one
// file holds them all, a byte apart at least so that none merge.
class StillTurns {
public:
    StillTurns(const QString& side, const std::vector<int>& bytes) : m_file(side) {
        EXPECT_TRUE(m_file.open(QIODevice::ReadWrite));
        for (const int byte : bytes)
            take(byte);
    }
    void take(int byte) {
        struct flock range = timedlockwait::byteRange(F_RDLCK, byte, byte);
        EXPECT_EQ(fcntl(m_file.handle(), F_OFD_SETLK, &range), 0) << byte;
    }
    void release(int byte) {
        struct flock range = timedlockwait::byteRange(F_UNLCK, byte, byte);
        EXPECT_EQ(fcntl(m_file.handle(), F_OFD_SETLK, &range), 0) << byte;
    }

private:
    QFile m_file;
};

// k still bytes spread from the first byte given over the span given.
std::vector<int> spread(int count, int first, int span) {
    std::vector<int> bytes;
    for (int i = 0; i < count; ++i)
        bytes.push_back(first + int(qint64(span) * i / count) + 7 * i % 5000);
    return bytes;
}

// Any number of still turns, wherever they stand, cost the others about a second once in all: every turn a look
// meets is judged from the moment it was met, so that they are judged together. A workstation that starts while they
// stand learns them all at its first look; one already writing when they appear, within a second and a half.
TEST_F(LockTurnsTest, StillTurnsAreJudgedTogether) {
    constexpr int kTies = LockTurns::kTies;
    struct Case {
        const char* name;
        int count;
        int first;
        int span;
    } cases[] = {
        {"2 in the lowest levels", 2, kTies + 11, 2 * kTies},
        {"5 in the levels", 5, 3 * kTies, 10 * kTies},
        {"20 in levels 10-50", 20, 10 * kTies + 3, 40 * kTies},
        {"50 over every level", 50, kTies + 5, LockTurns::kLevels * kTies - 10},
        {"10 marks", 10, 17, kTies - 100},
    };
    for (const Case& c : cases) {
        for (const bool standFirst : {true, false}) {
            SCOPED_TRACE(testing::Message() << c.name << (standFirst ? ", there first" : ", appearing"));
            QFile::remove(db.path + "-turns");
            auto writer = workstation();
            steppedAside(*writer);
            std::optional<StillTurns> still;
            if (standFirst) {
                still.emplace(db.path + "-turns", spread(c.count, c.first, c.span));
                writer = workstation();
            }
            advance(100);
            if (!standFirst)
                still.emplace(db.path + "-turns", spread(c.count, c.first, c.span));
            // The marks are turns only for a statement that announced its wait.
            const bool marks = c.first < kTies;
            auto statement = [&] {
                if (!marks)
                    return steppedAside(*writer);
                waitAndAnnounce(*writer, LockTurns::kAnnounceMs);
                const qint64 start = nowMs;
                writer->awaitTurn(Connection::kBusyTimeoutMs);
                writer->done();
                return nowMs - start;
            };
            qint64 total = 0;
            for (int s = 0; s < 60; ++s) {
                total += statement();
                advance(5);
            }
            // Each judgement comes at the end of a pause, the engine's longest at most.
            constexpr int kLongestPauseMs = 125;
            EXPECT_LE(total, standFirst ? LockTurns::kStaleMs + kLongestPauseMs + 25
                                        : LockTurns::kStaleMs + LockTurns::kSuspectMs + 2 * kLongestPauseMs + 25);
            // Once they are known, a look costs a few requests: the whole ones, which look at every still turn
            // again, come twice a second; those between go only where a live announcement may have risen meanwhile.
            const qint64 requestsBefore = LockTurns::requests();
            for (int s = 0; s < 400; ++s) {
                EXPECT_EQ(statement(), 0) << "statement " << s;
                advance(5);
            }
            // Statements that announce come half a second apart: each look is whole.
            EXPECT_LT(double(LockTurns::requests() - requestsBefore) / 400, marks ? 2 * c.count + 5 : 4);
        }
    }
}

// A turn passed over as a stopped one's is looked at again: once it went, a turn taken again on that byte is a new
// one, stepped aside for until it too has stood still long enough.
TEST_F(LockTurnsTest, AStoppedTurnThatWentAndCameBackIsSteppedAsideForAgain) {
    const int byte = 5 * LockTurns::kTies + 123;
    StillTurns still(db.path + "-turns", {byte});
    auto writer = workstation();
    EXPECT_GT(steppedAside(*writer), 0);
    EXPECT_EQ(steppedAside(*writer), 0);
    still.release(byte);
    advance(LockTurns::kStoppedCheckMs);
    EXPECT_EQ(steppedAside(*writer), 0);
    still.take(byte);
    advance(LockTurns::kStoppedCheckMs);
    EXPECT_GT(steppedAside(*writer), 0);
}

// Among stopped turns, looks between whole ones search only as high as a new announcement may have risen; one that
// appears higher (a workstation going on after it was stopped mid-wait) is stepped aside for from the next whole look.
TEST_F(LockTurnsTest, AWaitGoingOnHighAmongStoppedTurnsIsSteppedAsideForFromTheNextWholeLook) {
    StillTurns still(db.path + "-turns", spread(50, LockTurns::kTies + 5, LockTurns::kLevels * LockTurns::kTies - 10));
    auto writer = workstation();
    ASSERT_LE(steppedAside(*writer), LockTurns::kStaleMs + 200);
    auto resumed = workstation();
    waitAndAnnounce(*resumed, 10000);
    whileSleeping = [&] { resumed->keepAnnouncing(); };
    constexpr int kLimitMs = 300;
    const qint64 appeared = nowMs;
    qint64 steppedAsideAt = appeared;
    while (steppedAside(*writer, kLimitMs) < kLimitMs && nowMs - appeared < 2000) {
        advance(5);
        steppedAsideAt = nowMs;
    }
    EXPECT_LE(steppedAsideAt - appeared, LockTurns::kStoppedCheckMs);
    whileSleeping = nullptr;
    resumed->done();
}

// Waits in one level draw their bytes from many: 32 live waits rarely share one, so a byte held a long time is a
// stopped wait's.
TEST_F(LockTurnsTest, WaitsInOneLevelStandOnBytesOfTheirOwn) {
    std::vector<std::unique_ptr<LockTurns>> waiting;
    for (int w = 0; w < 32; ++w) {
        waiting.push_back(workstation());
        waiting.back()->waited();
    }
    advance(LockTurns::kAnnounceMs);
    std::set<int> bytes;
    QFile side(db.path + "-turns");
    ASSERT_TRUE(side.open(QIODevice::ReadOnly));
    for (auto& turns : waiting)
        turns->keepAnnouncing();
    // Each turn found is searched around, as a look does.
    std::function<void(int, int)> find = [&](int first, int last) {
        if (first > last)
            return;
        struct flock range = timedlockwait::byteRange(F_WRLCK, first, last);
        ASSERT_EQ(fcntl(side.handle(), F_OFD_GETLK, &range), 0);
        if (range.l_type == F_UNLCK)
            return;
        bytes.insert(int(range.l_start));
        find(first, int(range.l_start) - 1);
        find(int(range.l_start + range.l_len), last);
    };
    find(LockTurns::kTies, 2 * LockTurns::kTies - 1);
    EXPECT_GE(bytes.size(), 28u);
}

// A lock over many bytes, or a write lock, is nobody's turn, wherever it lies and however long it stands: nobody
// steps aside for it, nor for a live wait it covers, until it goes; then that wait is stepped aside for at once.
TEST_F(LockTurnsTest, ALockOverManyBytesIsNobodysTurn) {
    constexpr int kTies = LockTurns::kTies;
    struct Case {
        const char* name;
        short type;
        off_t first;
        off_t length; // 0: to the end, however far
        bool coversLevelTwo;
    } cases[] = {
        {"read lock over every level", F_RDLCK, kTies, LockTurns::kLastByte - kTies + 1, true},
        {"read lock from byte 16 to the end", F_RDLCK, 16, 0, true},
        {"read lock over the whole file", F_RDLCK, 0, 0, true},
        {"write lock over every level", F_WRLCK, kTies, LockTurns::kLastByte - kTies + 1, true},
        {"read lock over two bytes of level three", F_RDLCK, 3 * kTies + 7, 2, false},
        {"write lock on one byte of level three", F_WRLCK, 3 * kTies + 9, 1, false},
        {"read lock over the marks", F_RDLCK, 0, kTies, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile still(db.path + "-turns");
        auto writer = workstation();
        ASSERT_TRUE(still.open(QIODevice::ReadWrite));
        struct flock range = {};
        range.l_type = c.type;
        range.l_whence = SEEK_SET;
        range.l_start = c.first;
        range.l_len = c.length;
        ASSERT_EQ(fcntl(still.handle(), F_OFD_SETLK, &range), 0);
        for (int statement = 0; statement < 5; ++statement)
            EXPECT_EQ(steppedAside(*writer), 0) << "statement " << statement;

        auto waiting = workstation();
        waitAndAnnounce(*waiting, LockTurns::kAnnounceMs + LockTurns::kStepMs);
        whileSleeping = [&] { waiting->keepAnnouncing(); };
        constexpr int kLimitMs = 2000;
        if (c.coversLevelTwo) {
            EXPECT_EQ(steppedAside(*writer, kLimitMs), 0);
        }
        still.close();
        // A write lock kept the wait from announcing: it does so at its next pause.
        waiting->keepAnnouncing();
        EXPECT_GE(steppedAside(*writer, kLimitMs), kLimitMs);
        whileSleeping = nullptr;
        waiting->done();
    }
}

// Live waits coming and going in the lowest levels for seconds, one after another, are never taken for stopped ones:
// a newcomer steps aside for them every time.
TEST_F(LockTurnsTest, LiveWaitsOneAfterAnotherAreNeverPassedOver) {
    constexpr int kWaiting = 16;
    std::vector<std::unique_ptr<LockTurns>> waiting;
    std::vector<qint64> started;
    for (int w = 0; w < kWaiting; ++w) {
        waiting.push_back(workstation());
        started.push_back(nowMs - w * 1500 / kWaiting);
        waiting.back()->waited();
    }
    // Each waits 1.5 s and has its turn, then waits again: there are always some in each of the lowest levels.
    whileSleeping = [&] {
        for (int w = 0; w < kWaiting; ++w) {
            if (nowMs - started[size_t(w)] >= 1500) {
                waiting[size_t(w)]->done();
                started[size_t(w)] = nowMs;
                waiting[size_t(w)]->waited();
            }
            waiting[size_t(w)]->keepAnnouncing();
        }
    };
    for (int moment = 0; moment < 20; ++moment) {
        advance(100);
        whileSleeping();
    }
    auto writer = workstation();
    for (int statement = 0; statement < 40; ++statement)
        EXPECT_GE(steppedAside(*writer, 300), 300) << "statement " << statement;
    whileSleeping = nullptr;
}

// A workstation stopped after its commit, before it withdrew its mark, leaves a mark with no write lock behind it.
// Statements that announced sleep on it for about kStaleMs in all, once a connection; a live mark still makes them
// sleep until it goes, and ask the moment it did.
TEST_F(LockTurnsTest, AMarkLeftWithoutTheLockHoldsEachConnectionBackOnce) {
    fileSystemWaits = true;
    auto stopped = workstation();
    stopped->setWriteLockProbe([] { return true; });
    stopped->waited();
    stopped->done();

    // How long a statement that announced its wait sleeps before it asks.
    auto sleptAtTheFront = [&](LockTurns& turns) {
        waitAndAnnounce(turns, LockTurns::kAnnounceMs + LockTurns::kStepMs);
        const qint64 start = nowMs;
        turns.awaitTurn(Connection::kBusyTimeoutMs);
        turns.done();
        return nowMs - start;
    };
    auto next = workstation();
    qint64 total = 0;
    for (int statement = 0; statement < 10; ++statement)
        total += sleptAtTheFront(*next);
    EXPECT_GE(total, LockTurns::kStaleMs);
    EXPECT_LE(total, LockTurns::kStaleMs + LockTurns::kStepMs);

    bool otherHolds = true;
    auto other = workstation();
    other->setWriteLockProbe([&] { return otherHolds; });
    other->waited();
    other->done();
    whileSleeping = [&] {
        otherHolds = false;
        other->done();
    };
    const int waitsBefore = fileSystemWaitsMade;
    EXPECT_LT(sleptAtTheFront(*next), 10);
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

// While another workstation holds the lock for a long time, a statement that waits for it, announced or not, looks at
// the lock about as often as the engine's own busy handler tries it (every 100 ms once it has waited a while), and at
// the side file no more often while it steps aside. One that would write asks the engine again only once the lock is
// free: each look at it is a single lock request, not a try.
TEST_F(LockTurnsTest, ALongWaitLooksAtTheLockAFewTimesASecond) {
    struct Case {
        const char* name;
        bool anotherWaitsLonger;
        bool writes;
    } cases[] = {{"next in line", false, false},
                 {"behind a longer wait", true, false},
                 {"a writer next in line", false, true},
                 {"a writer behind a longer wait", true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto longer = workstation();
        if (c.anotherWaitsLonger) {
            waitAndAnnounce(*longer, LockTurns::kAnnounceMs + LockTurns::kStepMs);
            whileSleeping = [&] { longer->keepAnnouncing(); };
        }
        auto waiter = workstation();
        int looksAtTheLock = 0;
        waiter->setTakenProbe([&] {
            ++looksAtTheLock;
            return true;
        });
        const qint64 requestsBefore = LockTurns::requests();
        const qint64 start = nowMs;
        constexpr int kLimitMs = 10000;
        if (c.writes)
            waiter->awaitTurnToWrite(kLimitMs);
        int tries = 0;
        for (waiter->waited(); nowMs - start < kLimitMs; ++tries)
            waiter->pause(kLimitMs, LockTurns::Held::Nothing);
        const double seconds = double(nowMs - start) / 1000;
        EXPECT_LT((tries + looksAtTheLock) / seconds, 14) << tries << " tries";
        if (c.writes) {
            EXPECT_LE(tries, 1);
        }
        EXPECT_LT((LockTurns::requests() - requestsBefore) / seconds, 40);
        waiter->done();
        longer->done();
        whileSleeping = nullptr;
    }
}

// The first in line, once a statement, starts the engine's pauses again from the shortest: a lock held unmarked may
// be about to come free.
TEST_F(LockTurnsTest, TheFirstInLineStartsThePausesAgainOnce) {
    auto turns = workstation();
    turns->waited();
    size_t firstAnnounced = 0;
    while (nowMs < 3000) {
        turns->pause(Connection::kBusyTimeoutMs, LockTurns::Held::Nothing);
        if (nowMs < LockTurns::kAnnounceMs)
            firstAnnounced = eachSleepUs.size();
    }
    // The pause in which it announced, then the first after it.
    ASSERT_LT(firstAnnounced + 12, eachSleepUs.size());
    EXPECT_GE(eachSleepUs[firstAnnounced], 75000);
    EXPECT_LE(eachSleepUs[firstAnnounced + 1], 1250);
    EXPECT_GE(eachSleepUs.back(), 75000);
    turns->done();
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
    const Returned went = returnedAfterRelease(
        [&] {
            LockTurns turns;
            turns.open(db.path);
            turns.waited();
            turns.awaitTurn(Connection::kBusyTimeoutMs);
            turns.done();
        },
        kHeldMs, [&] { longer.done(); });
    EXPECT_GE(went.afterReleaseBegan, 0);
    EXPECT_LT(went.afterReleaseEnded, 100);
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
// and its group where the maker may give it, so that every user who may write the database takes turns.
TEST_F(LockTurnsTest, TheSideFileTakesTheDatabasesPermissionsAndGroup) {
    const QByteArray database = QFile::encodeName(db.path);
    ASSERT_EQ(::chmod(database.constData(), 0664), 0);
    // Root gives the database any group; another user one of its own groups other than its first.
    gid_t group = ::getegid();
    if (::geteuid() == 0) {
        group = 4242;
    } else {
        gid_t groups[64];
        const int count = ::getgroups(64, groups);
        for (int i = 0; i < count; ++i)
            group = groups[i] != ::getegid() ? groups[i] : group;
    }
    const bool otherGroup = group != ::getegid() && ::chown(database.constData(), uid_t(-1), group) == 0;
    QFile::remove(db.path + "-turns");
    const mode_t before = ::umask(077);
    auto turns = workstation();
    ::umask(before);
    ASSERT_TRUE(turns->hasSideFile());
    struct stat side = {};
    ASSERT_EQ(::stat(QFile::encodeName(db.path + "-turns").constData(), &side), 0);
    EXPECT_EQ(side.st_mode & 0777, 0664u);
    if (!otherGroup)
        GTEST_SKIP() << "the database could not be given another group";
    EXPECT_EQ(side.st_gid, group);
}

// A commit that a reader holds back is told to the turns as one holding the write lock: it tries again after a moment
// first, then at the engine's pace.
TEST_F(LockTurnsTest, ACommitHeldBackByAReaderTriesAgainAfterAMoment) {
    Connection reader;
    reader.open(db.path);
    ASSERT_EQ(sqlite3_exec(reader.handle(), "BEGIN; SELECT COUNT(*) FROM G", nullptr, nullptr, nullptr), SQLITE_OK);
    Connection writer(timing());
    writer.open(db.path);
    writer.setLockWait(300);
    writer.beginTrans();
    writer.execute("INSERT INTO G (G3) VALUES (1)");
    eachSleepUs.clear();
    EXPECT_THROW(writer.commitTrans(), DbError);
    ASSERT_GE(eachSleepUs.size(), 2u);
    EXPECT_LE(eachSleepUs[0], LockTurns::kReadersLeaveUs * 5 / 4);
    EXPECT_GE(eachSleepUs[1], 750);
    writer.rollbackTrans();
    ASSERT_EQ(sqlite3_exec(reader.handle(), "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
}

// A writer behind another connection's write lock asks the engine again only once that lock is free, and then at
// once.
TEST_F(LockTurnsTest, AWriterAsksTheEngineAgainOnlyOnceTheLockIsFree) {
    Connection holder;
    holder.open(db.path);
    holder.beginTrans();
    holder.execute("INSERT INTO G (G3) VALUES (1)");
    Connection writer;
    writer.open(db.path);
    constexpr int kHeldMs = 800;
    const qint64 retriesBefore = Connection::lockRetries();
    // Beginning a transaction: it returns once it has the lock, not once its own writes reach the disk.
    const Returned wrote = returnedAfterRelease([&] { writer.beginTrans(); }, kHeldMs, [&] { holder.commitTrans(); });
    EXPECT_GE(wrote.afterReleaseBegan, 0);
    // The engine's pace at this wait: a look every 100 ms.
    EXPECT_LT(wrote.afterReleaseEnded, 200);
    EXPECT_LE(Connection::lockRetries() - retriesBefore, 2);
    writer.rollbackTrans();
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

// A connection opening while the lock is held announces its wait as any statement does, so that writers asking
// again and again step aside for it; a file found no database gets no side file made beside it.
TEST_F(LockTurnsTest, AnOpeningConnectionTakesTurnsAndMakesNoSideFileBesideAnotherFile) {
    sqlite3* holder = nullptr;
    ASSERT_EQ(sqlite3_open(QFile::encodeName(db.path).constData(), &holder), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(holder, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    auto opened = std::async(std::launch::async, [&] {
        Connection opening;
        opening.open(db.path);
    });
    auto writer = workstation();
    const QDeadlineTimer deadline(5000);
    qint64 stepped = 0;
    while (stepped == 0 && !deadline.hasExpired()) {
        QThread::msleep(50);
        stepped = steppedAside(*writer);
    }
    EXPECT_GT(stepped, 0);
    sqlite3_exec(holder, "COMMIT", nullptr, nullptr, nullptr);
    sqlite3_close(holder);
    EXPECT_NO_THROW(opened.get());

    const QString other = db.file("other.dat");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(4096, 'x'));
    file.close();
    Connection refused;
    EXPECT_THROW(refused.open(other), DbError);
    EXPECT_FALSE(QFile::exists(other + "-turns"));
}

} // namespace
