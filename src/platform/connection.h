#pragma once

#include "platform/rowtable.h"

#include <QDeadlineTimer>
#include <QString>
#include <memory>

struct sqlite3;

// A connection to one database file. Statements are given in the Jet dialect that the program builds and
// translated for SQLite (jetsql.h). Every failure throws DbError with the engine's number and description.
class Connection {
public:
    enum State { adStateClosed = 0, adStateOpen = 1 };
    // How long a statement waits for another workstation's lock before it fails.
    static constexpr int kBusyTimeoutMs = 10000;

    Connection();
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

private:
    void configure();
    void run(const QString& jetSql, RowTable* rows);
    void runPlain(const char* sql);
    [[noreturn]] void fail() const;

    QString m_name;
    int m_open = 0;
    qint64 m_ownCommits = 0;
    sqlite3* m_handle = nullptr;
    QDeadlineTimer m_lockDeadline;
};
