#pragma once

#include "platform/timedlockwait.h"

#include <QString>
#include <functional>
#include <optional>
#include <vector>

// One connection's waits for the database file's lock, a statement at a time, and its turns at the lock among the
// processes sharing the file. The engine gives its lock to whoever asks while it is free: a writer that just let it
// go asks again at once while the waiting ones sleep between tries, so a waiting one can lose every try for as long
// as the others keep writing. Turns are locks on a side file beside the database (its name and "-turns"):
// - A statement that has waited kAnnounceMs announces it: a read lock on one byte of its level, a level higher every
//   kStepMs, at a tie drawn for the statement; withdrawn once it has the lock or gives up.
// - A write lock had after a wait is marked: a read lock on one byte of the lowest row, until the lock goes.
// - Only a read lock on one byte is a turn; any other lock is nobody's, and hides the turns beneath it until it goes.
// - A statement that holds no lock sleeps on a longer wait than its own, and once announced on a mark, until it goes.
// - Every turn met is a sighting from then on, looked at again while it stands; one that stood kStaleMs is a stopped
//   process's, passed over until it goes.
// - A look is whole at a connection's first, while a sighting stood kSuspectMs and is not yet stopped, and every
//   kStoppedCheckMs while stopped ones stand: it meets every turn before the statement's own, so that still turns are
//   judged together. Between whole looks the search stops at the first turn it meets, and among stopped ones goes
//   only as high as a live announcement may have risen.
// - Between tries a statement sleeps the engine's own pauses; one that would write tries only once the engine's write
//   lock is free; the first in line starts the pauses again; a commit waiting for readers first tries after
//   kReadersLeaveUs.
//
// The engine's locks alone keep the data whole; turns only order who asks. Without the side file (a folder that
// cannot be written, a file system without locks) nobody steps aside; it is looked for again now and then. A
// process that dies takes its locks with it. Every try and every look at a file's locks is a lock request, a round
// trip to the file server on a share: sleeps are the file system's own, woken when the turn goes.
class LockTurns {
public:
    static constexpr int kAnnounceMs = 500;
    // Longer than the pauses between two announcements of one statement: a level announced a moment ago is not
    // passed by a wait just as long measured afresh.
    static constexpr int kStepMs = 250;
    // Levels up to about 100 s of waiting, beyond any lock wait in use: a live announcement never stops rising.
    static constexpr int kLevels = 400;
    // Bytes a level, one drawn for each statement: two live waits rarely meet on one byte, so that a byte taken a
    // long time is a stopped wait's. The marks take the row below the levels.
    static constexpr int kTies = 1 << 16;
    static constexpr int kLastByte = (kLevels + 1) * kTies - 1;
    // Longer than a live announcement stands on one byte (a level, and the longest pause before it rises): a turn
    // standing this long may be a stopped one's, and others may stand hidden behind it.
    static constexpr int kSuspectMs = 2 * kStepMs;
    // Several levels: a live announcement never stays this long on one byte.
    static constexpr int kStaleMs = 1000;
    // How often the turns of stopped processes are looked at to see whether they went on.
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
    // path; without it, statements never step aside. A file not yet known for a database takes turns on a side file
    // that is there, and gets none made beside it until makeSideFile.
    enum class Making { Make, OnlyOpen };
    void open(const QString& databasePath, Making making = Making::Make);
    void makeSideFile();
    void close();
    bool hasSideFile() const { return m_file >= 0; }

    // How long the current statement has waited for the lock; its wait starts at the first call.
    qint64 waited();
    // What of the database's lock the statement holds while it is refused: a commit holds the write lock and waits
    // for readers to leave.
    enum class Held { Nothing, ReadLock, WriteLock };
    // Sleeps before the statement's next try for the lock. One that holds nothing sleeps the engine's pause and then
    // on the turns before its own; one that would write goes on so until the engine's write lock is free. One that
    // holds part of the lock sleeps the engine's pause (a commit a moment first) while its announcement rises.
    void pause(int limitMs, Held held);
    // The statement waits while it holds part of the lock, and steps aside for nobody: its announcement rises.
    void keepAnnouncing();
    // Before the statement asks for the lock while it holds none: sleeps while a longer wait than its own stands, or
    // a mark once it announced, announcing its own once it is long enough, until it has waited limitMs.
    void awaitTurn(int limitMs);
    // The same before a statement that would write asks for the lock: it tries only once the write lock is free.
    void awaitTurnToWrite(int limitMs);
    // The statement got its lock or gave up: a write lock the connection holds then (asked of the probe), had after
    // a wait, is marked until it goes; its announcement is withdrawn and its wait ends.
    void done();
    // Whether this connection holds the database's write lock; whether another does (one lock request).
    void setWriteLockProbe(std::function<bool()> holdsWriteLock) { m_holdsWriteLock = std::move(holdsWriteLock); }
    void setTakenProbe(std::function<bool()> writeLockTaken) { m_writeLockTaken = std::move(writeLockTaken); }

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
    struct Sighting {
        int byte;
        qint64 since;
    };
    struct Range {
        int first;
        int last;
    };
    int level();
    void announce(int level);
    static bool stopped(const Sighting& sighting, qint64 now);
    Range lookRange(int top) const;
    std::optional<Range> notBefore(int byte) const;
    // Whether another's turn stands on the byte.
    bool turnOn(int byte) const;
    // A look at the side file: the turn before this statement's own, -1 where there is none.
    int turnBefore();
    int wholeLook(qint64 now);
    int quickLook(qint64 now, bool anyStopped);
    int firstStanding(qint64 now) const;
    int searchAround(Range range, qint64 now, bool stopAtFirst);
    void search(Range range, std::vector<int>& met, bool stopAtFirst);
    timedlockwait::Result awaitGone(int turn, int limitMs);
    void markWriteLock(bool holds);
    bool sideFileReady();
    void reopenWhenReplaced();
    void openSideFile();

    Timing m_timing;
    std::function<bool()> m_holdsWriteLock;
    std::function<bool()> m_writeLockTaken;
    QString m_database;
    Making m_making = Making::Make;
    int m_file = -1;
    qint64 m_reopenAt = 0;
    int m_mark = -1;
    int m_announced = 0;
    int m_tie = 0;
    qint64 m_waitStart = -1;
    // The statement would write; its pauses so far; its looks where the file system could not wait; whether it came
    // first in line.
    bool m_writes = false;
    int m_pauses = 0;
    int m_quietLooks = 0;
    bool m_cameFirst = false;
    // The turns met before, across statements, in byte order, each since it was first met.
    std::vector<Sighting> m_sightings;
    // When the last whole look was made (-1: none yet), and the highest level a live announcement stood at then.
    qint64 m_wholeAt = -1;
    int m_liveTop = 0;
};
