#pragma once

#include "platform/timedlockwait.h"

#include <QString>
#include <functional>
#include <vector>

// One connection's waits for the database file's lock, a statement at a time, and its turns at the lock among the
// processes sharing the file. The engine gives its lock to whoever asks while it is free: a writer that just let it
// go asks again at once while the waiting ones sleep between tries, so a waiting one can lose every try for as long
// as the others keep writing. Turns are read locks on single bytes of a side file beside the database (its name and
// "-turns"), by these rules:
// - A statement that has waited kAnnounceMs announces it on a byte of its level, a level higher every kStepMs of
//   waiting (kTies bytes a level, one drawn for each statement), and withdraws it once it has the lock or gives up.
// - A statement that holds no lock sleeps before asking for the lock while a byte above its own announcement is
//   taken, until those bytes come free or its level rises.
// - A write lock had after a wait is marked on a byte of the lowest row (below every level) until it ends; a
//   refused statement that announced sleeps until the marks are gone and asks the moment the lock came free.
// - A lock taken by a stopped or hung process holds nobody back once known: one seen on the same first byte above
//   a statement's own for kStaleMs (across statements: a live announcement rises), one still there a level's time
//   after the connection's own wait has risen past it, or a mark still standing while this connection holds the
//   write lock itself. Its bytes are passed over by every statement of the connection until they come free.
// - Tries for the lock go at the engine's own pace; a statement that comes first in line starts it again. A commit
//   waiting for readers tries once after kReadersLeaveUs first: a reader that only looked (another's refused try)
//   is gone by then.
//
// The engine's locks alone keep the data whole; turns only order who asks. Without the side file (a folder that
// cannot be written, a file system without locks) nobody steps aside; it is looked for again now and then. A
// process that dies takes its bytes with it. Every try and every look at the side file is a lock request, a round
// trip to the file server on a share: sleeps are the file system's own, woken when the bytes come free.
class LockTurns {
public:
    static constexpr int kAnnounceMs = 500;
    // Longer than the pauses between two announcements of one statement: a level announced a moment ago is not
    // passed by a wait just as long measured afresh.
    static constexpr int kStepMs = 250;
    // Levels up to about 100 s of waiting, beyond any lock wait in use: a live announcement never stops rising.
    static constexpr int kLevels = 400;
    // Waits in the same level are ordered by a tie-break drawn for each statement; the marks take the row below.
    static constexpr int kTies = 16;
    static constexpr int kLastByte = kLevels * kTies + kTies - 1;
    // Several levels: a live announcement never stays this long on one byte.
    static constexpr int kStaleMs = 1000;
    // How often the bytes of stopped processes are looked at to see whether they went on.
    static constexpr int kStoppedCheckMs = 500;
    // How often a side file that could not be opened is looked for again.
    static constexpr int kReopenMs = 5000;
    // Longer than another's refused try holds its read lock.
    static constexpr int kReadersLeaveUs = 100;

    // The time the waits are measured by and slept on, and the wait for bytes of the side file to come free (none:
    // a statement that steps aside sleeps and looks again); tests give their own.
    struct Timing {
        std::function<qint64()> nowMs;
        std::function<void(int microseconds)> sleep;
        std::function<timedlockwait::Result(int file, int first, int last, int timeoutMs)> awaitFreeBytes;
    };
    static Timing systemTiming();

    LockTurns() : m_timing(systemTiming()) {}
    explicit LockTurns(Timing timing) : m_timing(std::move(timing)) {}
    ~LockTurns();
    LockTurns(const LockTurns&) = delete;
    LockTurns& operator=(const LockTurns&) = delete;

    // Opens (or makes, with the database file's permission bits and group) the side file of the database at the
    // path; without it, statements never step aside.
    void open(const QString& databasePath);
    void close();
    bool hasSideFile() const { return m_file >= 0; }

    // How long the current statement has waited for the lock; its wait starts at the first call.
    qint64 waited();
    // What of the database's lock the statement holds while it is refused: a commit holds the write lock and waits
    // for readers to leave.
    enum class Held { Nothing, ReadLock, WriteLock };
    // Sleeps before the statement's next try for the lock: until the marked write lock goes, for one that holds
    // nothing and announced its wait; a moment first, for one that holds the write lock; else for the engine's pause.
    void pause(int limitMs, Held held);
    // The statement waits while it holds part of the lock, and steps aside for nobody: its announcement rises.
    void keepAnnouncing();
    // Before the statement asks for the lock while it holds none: sleeps while another process announces a longer
    // wait, announcing this one's own once it is long enough, until the statement has waited limitMs.
    void awaitTurn(int limitMs);
    // The statement got its lock or gave up: a write lock the connection holds then (asked of the probe), had after
    // a wait, is marked until it goes; its announcement is withdrawn and its wait ends.
    void done();
    void setWriteLockProbe(std::function<bool()> holdsWriteLock) { m_holdsWriteLock = std::move(holdsWriteLock); }

    // Lock requests on side files so far, in this process.
    static qint64 requests();

    // Ends the wait of the statement run in its scope, however the statement ends.
    class Statement {
    public:
        explicit Statement(LockTurns& turns) : m_turns(turns) {}
        ~Statement() { m_turns.done(); }
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;

    private:
        LockTurns& m_turns;
    };

private:
    int level();
    void announce(int level);
    // Bytes from first to last taken by one lock not known to be a stopped process's (byte to byteLast; byte -1
    // where there is none), and the bytes looked at around them up to the next known stopped ones.
    struct Found {
        int byte = -1;
        int byteLast = -1;
        int first = 0;
        int last = 0;
    };
    Found liveIn(int first, int last) const;
    Found takenIn(int first, int last) const;
    // A live announcement of a longer wait than the one at the byte mine (0: none yet).
    Found longerWaitAbove(int mine);
    bool standsStill(int byte, qint64 now);
    void passOverRisenPast(int mine);
    void passOver(const Found& taken);
    void lookAgainAtStopped();
    bool awaitMarksGone(int limitMs);
    timedlockwait::Result awaitFree(const Found& bytes, int limitMs);
    void markWriteLock(bool holds);
    int freeMarkByte();
    bool sideFileReady();
    void reopenWhenReplaced();
    void openSideFile();

    Timing m_timing;
    std::function<bool()> m_holdsWriteLock;
    QString m_database;
    int m_file = -1;
    qint64 m_reopenAt = 0;
    int m_mark = -1;
    int m_announced = 0;
    int m_tie = 0;
    qint64 m_waitStart = -1;
    // The statement's refused tries so far, its looks at a side file where nothing changed (without the file
    // system's wait), and whether a sleep on the marks ran out while the lock stayed taken.
    int m_tries = 0;
    int m_quietLooks = 0;
    bool m_cameFirst = false;
    bool m_marksOutlasted = false;
    // Bytes found taken above a statement's own, since when and when last, across statements: one that stands
    // kStaleMs is a stopped one's; and since when a statement's own wait has risen past it (-1: not yet).
    struct Seen {
        int byte;
        qint64 since;
        qint64 last;
        qint64 risenPast;
    };
    std::vector<Seen> m_seen;
    // The bytes of stopped processes' locks, in order of their first, and when they were last looked at.
    struct Bytes {
        int first;
        int last;
    };
    std::vector<Bytes> m_stopped;
    qint64 m_stoppedChecked = 0;
};
