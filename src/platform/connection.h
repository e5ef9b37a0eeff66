#pragma once

#include "platform/lockturns.h"
#include "platform/rowtable.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

struct sqlite3;
struct sqlite3_stmt;

// A connection to one database file. Statements are given in the Jet dialect that the program builds and
// translated for SQLite (jetsql.h). Every failure throws DbError with the engine's number and description.
class Connection {
public:
    enum State { adStateClosed = 0, adStateOpen = 1 };
    // How long a statement waits for another workstation's lock before it fails: long enough for a few dozen
    // workstations posting without pause.
    static constexpr int kBusyTimeoutMs = 30000;
    // The tries for a lock that another workstation held, in this process so far.
    static qint64 lockRetries();
    // How long a statement waits in all for another workstation's lock from now on; kBusyTimeoutMs unless set.
    // Workstations take turns at the lock (lockturns.h): the one waiting longest gets it next.
    void setLockWait(int ms) { m_lockWaitMs = ms; }
    int lockWait() const { return m_lockWaitMs; }

    Connection();
    // Waits for the lock on the given clock (tests).
    explicit Connection(LockTurns::Timing timing);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // Opens an existing database file; never creates one. A missing file, or one that is not a database,
    // fails here. Opening an open connection fails.
    void open(const QString& path);
    // Closes the connection when it is open; an open transaction is rolled back.
    void close() noexcept;
    int state() const { return m_handle ? adStateOpen : adStateClosed; }
    bool isOpen() const { return m_handle != nullptr; }

    // Runs a statement that returns no rows.
    void execute(const QString& jetSql);
    // Runs a statement without rows whose values stand as "?" markers, bound in order: a text, a whole number or
    // Null (an invalid QVariant). The statement text last run this way stays prepared, so that the same text run
    // again with other values is not read again.
    void executeBound(const QString& jetSql, const QList<QVariant>& values);
    // Runs a query and reads its whole result.
    std::shared_ptr<const RowTable> query(const QString& jetSql);

    void beginTrans();
    void commitTrans();
    void rollbackTrans();

    // The engine's handle while open, else nullptr.
    sqlite3* handle() const { return m_handle; }

    // What the file held when last looked at through this connection: equal stamps mean nobody, this
    // connection included, committed anything in between. Stamps of different opens never compare equal.
    struct ChangeStamp {
        int open = 0;
        qint64 foreignVersion = 0; // the engine's data_version: moves with other connections' commits
        qint64 ownCommits = 0;
        bool operator==(const ChangeStamp&) const = default;
    };
    // Throws DbError like a statement when the file cannot be read.
    ChangeStamp changeStamp();
    // True when the path the connection was opened on no longer names the file it reads (the file was moved,
    // deleted or replaced by another, as a restore by a renamed copy does), or cannot be looked at. One stat.
    bool fileMoved() const;

    // Called inside a statement that the engine refused because the file at the path is no longer the one this
    // connection has open (SQLITE_READONLY_DBMOVED: a write after the file was moved or replaced), just before the
    // statement's failure is thrown. The handler only takes note: it must not use the connection. Kept across
    // close and open.
    void setMovedHandler(std::function<void()> handler) { m_onMoved = std::move(handler); }

    // How many times the engine refused a statement on this connection (a lock not had in time, an I/O error, ...);
    // a count that did not move over some reads means they all went through.
    qint64 failures() const { return m_failures; }

private:
    struct Finalizer {
        void operator()(sqlite3_stmt* stmt) const;
    };
    sqlite3_stmt* preparedBound(const QString& jetSql, qsizetype values);
    const QByteArray& boundUtf8(qsizetype marker, const QString& text);
    static int waitForLock(void* connection, int tries);
    void awaitTurnToWrite(sqlite3_stmt* stmt);
    void configure();
    void run(const QString& jetSql, RowTable* rows);
    void runPlain(const char* sql);
    [[noreturn]] void fail();

    QString m_name;
    int m_open = 0;
    qint64 m_ownCommits = 0;
    qint64 m_failures = 0;
    sqlite3* m_handle = nullptr;
    int m_lockWaitMs = kBusyTimeoutMs;
    LockTurns m_turns;
    QString m_boundSql;
    std::unique_ptr<sqlite3_stmt, Finalizer> m_bound;
    // The text last bound to each marker and its UTF-8, which the engine reads in place until the statement is
    // reset: rows stored one after another repeat most of their texts, which then are not converted again.
    struct BoundText {
        QString text;
        QByteArray utf8;
    };
    QList<BoundText> m_boundTexts;
    std::function<void()> m_onMoved;
};
