#pragma once

#include <QElapsedTimer>
#include <QString>

// One connection's waits for the database file's lock, a statement at a time, and its turns at the lock among the
// processes sharing the file. The engine gives its lock to whoever asks while it is free: a writer that just let it
// go asks again at once while the waiting ones sleep between tries, so a waiting one can lose every try for as long
// as the others keep writing. So a statement that has waited kAnnounceMs says so with a read lock on a side file
// beside the database (its name and "-turns"), over more bytes the longer it waits; and a statement that holds no
// lock does not ask for the engine's lock while another process announces a longer wait. The longest waiting gets
// the lock next.
//
// The engine's locks alone keep the data whole; turns only order who asks. Without the side file (a folder that
// cannot be written) nobody steps aside; a process that dies takes its announcement with it; one that hangs holds
// the others back only until they have waited as long (kAnnounceMs and kLevels steps at most); the empty file left
// behind is never read.
class LockTurns {
public:
    static constexpr int kAnnounceMs = 500;
    static constexpr int kStepMs = 25;
    static constexpr int kLevels = 40;

    LockTurns() = default;
    ~LockTurns();
    LockTurns(const LockTurns&) = delete;
    LockTurns& operator=(const LockTurns&) = delete;

    // Opens (or makes) the side file of the database at the path; without it, statements never step aside.
    void open(const QString& databasePath);
    void close();

    // How long the current statement has waited for the lock; its wait starts at the first call.
    qint64 waited();
    // Sleeps before the statement's next try for the lock.
    void pause(int tries) const;
    // Before the statement asks for the lock while it holds none: sleeps while another process announces a longer
    // wait, announcing this one's own once it is long enough, until the statement has waited limitMs.
    void awaitTurn(int limitMs);
    // The statement got its lock or gave up: its announcement is withdrawn and its wait ends.
    void done();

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
    int level() const;
    void announce(int level);
    bool othersAbove(int level) const;

    int m_file = -1;
    int m_announced = 0;
    QElapsedTimer m_waited;
};
