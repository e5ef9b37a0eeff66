#pragma once

#include "platform/timedlockwait.h"

#include <QString>
#include <functional>
#include <vector>

// One connection's waits for the database file's lock, a statement at a time, and its turns at the lock among the
// processes sharing the file. The engine gives its lock to whoever asks while it is free: a writer that just let it
// go asks again at once while the waiting ones sleep between tries, so a waiting one can lose every try for as long
// as the others keep writing. So a statement that has waited kAnnounceMs says so with a read lock on one byte of a
// side file beside the database (its name and "-turns"), a higher byte the longer it waits (a level every kStepMs);
// and a statement that holds no lock does not ask for the engine's lock while another process announces a longer
// wait. The longest waiting gets the lock next.
//
// The engine's locks alone keep the data whole; turns only order who asks. Without the side file (a folder that
// cannot be written, a file system without locks) nobody steps aside. A process that dies takes its announcement
// with it. A live announcement moves up; one that stays on its byte for kStaleMs is a stopped or hung process's,
// and holds nobody back any more until it moves or goes: each connection waits it out once, not per statement.
//
// Every try and every look at the side file is a lock request, a round trip to the file server on a share: the
// tries back off as they always did, and a statement that steps aside asks the file system to wake it when the
// longer waits above it are gone (or once a level has passed, to announce its own), so that the next in line goes
// the moment the one before had its turn, and the others sleep on. A write lock had after a wait (when others
// wait too) is marked with a read lock on byte 0 for as long as it is held: the next in line sleeps until it goes
// instead of trying, and asks the moment the lock came free.
class LockTurns {
public:
    static constexpr int kAnnounceMs = 500;
    // Longer than the pauses between two announcements of one statement: a level announced a moment ago is not
    // passed by a wait just as long measured afresh.
    static constexpr int kStepMs = 250;
    // Levels up to about 100 s of waiting, beyond any lock wait in use: a live announcement never stops rising.
    static constexpr int kLevels = 400;
    // Waits in the same level are ordered by a tie-break drawn for each statement.
    static constexpr int kTies = 16;
    static constexpr int kLastByte = (kLevels + 1) * kTies;
    // Several levels: a live announcement never stays this long on one byte.
    static constexpr int kStaleMs = 1000;
    // How often the bytes of stopped processes are looked at to see whether they went on.
    static constexpr int kStoppedCheckMs = 500;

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

    // Opens (or makes, with the database file's permission bits) the side file of the database at the path;
    // without it, statements never step aside.
    void open(const QString& databasePath);
    void close();
    bool hasSideFile() const { return m_file >= 0; }

    // How long the current statement has waited for the lock; its wait starts at the first call.
    qint64 waited();
    // Sleeps before the statement's next try for the lock. One that holds none of it and is next in line sleeps
    // until the one holding the lock lets go, where that one marked it.
    void pause(int limitMs, bool holdsNone);
    // The statement waits while it holds part of the lock, and steps aside for nobody: its announcement rises.
    void keepAnnouncing();
    // Before the statement asks for the lock while it holds none: sleeps while another process announces a longer
    // wait, announcing this one's own once it is long enough, until the statement has waited limitMs.
    void awaitTurn(int limitMs);
    // The statement got its lock or gave up: its announcement is withdrawn and its wait ends. A write lock the
    // connection holds then (asked of the probe), had after a wait, is marked on the side file until it goes.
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
    // One announcement above the level not known to be a stopped process's, and the bytes around it up to the next
    // stopped one's; byte 0 where there is none.
    struct Found {
        int byte = 0;
        int first = 0;
        int last = 0;
    };
    // A live announcement of a longer wait, or byte 0.
    Found longerWaitAbove(int mine);
    Found unknownAbove(int mine) const;
    void stepAside(const Found& above, int limitMs);
    int announcedIn(int first, int last) const;
    void markWriteLock(bool holds);
    bool awaitRelease(int limitMs);
    bool awaitFree(int first, int last, int limitMs);
    void reopenWhenReplaced();
    void forgetOthers();

    Timing m_timing;
    std::function<bool()> m_holdsWriteLock;
    QString m_database;
    int m_file = -1;
    bool m_marked = false;
    int m_announced = 0;
    int m_tie = 0;
    qint64 m_waitStart = -1;
    // The bytes of announcements that stood still (stopped processes'), in order, and when they were last checked;
    // the announcement watched for standing still and since when; how many looks in a row found nothing new above
    // this statement.
    std::vector<int> m_stopped;
    qint64 m_stoppedChecked = 0;
    int m_watched = 0;
    qint64 m_watchedSince = 0;
    int m_quietLooks = 0;
    // The statement's tries so far, and the one at which it last found itself next in line: its backoff starts
    // again from there.
    int m_tries = 0;
    int m_frontFrom = 0;
    qint64 m_frontSince = -1;
};
