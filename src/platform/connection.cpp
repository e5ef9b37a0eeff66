#include "platform/connection.h"

#include "platform/dberror.h"
#include "platform/jetsql.h"
#include "platform/typedlength.h"

#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QUrl>
#include <QVariant>
#include <atomic>
#include <sqlite3.h>

namespace {

std::atomic<int> gConnectionCount{0};

// Text comparisons ignore letter case for every letter, not only ASCII as SQLite's own NOCASE does.
int compareCaseBlindCollation(void*, int lengthA, const void* a, int lengthB, const void* b) {
    return compareCaseBlind(QUtf8StringView(static_cast<const char*>(a), lengthA),
                            QUtf8StringView(static_cast<const char*>(b), lengthB));
}

std::atomic<qint64> gLockRetries{0};

int countCommit(void* commits) {
    ++*static_cast<qint64*>(commits);
    return 0; // let it commit
}

struct StatementGuard {
    sqlite3_stmt* stmt = nullptr;
    ~StatementGuard() { sqlite3_finalize(stmt); }
};

void readCell(sqlite3_stmt* stmt, int column, RowTable& rows) {
    switch (sqlite3_column_type(stmt, column)) {
    case SQLITE_INTEGER:
        rows.appendInteger(sqlite3_column_int64(stmt, column));
        break;
    case SQLITE_FLOAT:
        rows.appendReal(sqlite3_column_double(stmt, column));
        break;
    case SQLITE_NULL:
        rows.appendNull();
        break;
    default:
        // The text first: asking for the bytes before would not convert, asking after must not.
        const char* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, column));
        rows.appendText(text, sqlite3_column_bytes(stmt, column));
    }
}

bool onlyBlanks(const char* tail) {
    for (; tail && *tail; ++tail)
        if (!QChar::isSpace(static_cast<uchar>(*tail)) && *tail != ';')
            return false;
    return true;
}

} // namespace

Connection::Connection() = default;

Connection::Connection(LockTurns::Timing timing) : m_turns(std::move(timing)) {}

Connection::~Connection() {
    close();
}

void Connection::open(const QString& path) {
    if (m_handle)
        throw DbError(DbError::NotAllowedOpen, QStringLiteral("The connection is already open."));
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile())
        throw DbError(SQLITE_CANTOPEN, QStringLiteral("Could not find file '%1'.").arg(path));
    // SQLite takes an empty file for an empty database; no database file is ever empty.
    if (file.size() == 0)
        throw DbError(SQLITE_NOTADB, QStringLiteral("file is not a database"));

    m_open = ++gConnectionCount;
    m_name = QStringLiteral("brevantix-%1").arg(m_open);
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(QUrl::fromLocalFile(file.absoluteFilePath()).toString(QUrl::FullyEncoded) +
                           QStringLiteral("?mode=rw"));
        db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_URI;QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs));
        const QVariant handle = db.open() ? db.driver()->handle() : QVariant();
        if (handle.isValid() && qstrcmp(handle.typeName(), "sqlite3*") == 0)
            m_handle = *static_cast<sqlite3* const*>(handle.constData());
        if (!m_handle) {
            const QSqlError error = db.lastError();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(m_name);
            bool numeric = false;
            const int number = error.nativeErrorCode().toInt(&numeric);
            throw DbError(numeric ? number : SQLITE_CANTOPEN, error.driverText() + u' ' + error.databaseText());
        }
    }
    // The schema is read taking turns with the writers: one that writes without pause would hold it back for as
    // long as it goes on. Only a file found a database gets a side file made beside it.
    m_turns.open(file.absoluteFilePath(), LockTurns::Making::OnlyOpen);
    m_turns.setWriteLockProbe([this] { return m_handle && sqlite3_txn_state(m_handle, nullptr) == SQLITE_TXN_WRITE; });
    // The engine's own look at its write lock, here or in another process: one lock request. Set at every open, so
    // that none is left from a file closed before.
    std::function<bool()> writeLockTaken;
    sqlite3_file* main = nullptr;
    if (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_FILE_POINTER, &main) == SQLITE_OK && main &&
        main->pMethods) {
        writeLockTaken = [main] {
            int taken = 0;
            return main->pMethods->xCheckReservedLock(main, &taken) == SQLITE_OK && taken;
        };
    }
    m_turns.setTakenProbe(std::move(writeLockTaken));
    try {
        configure();
    } catch (const DbError&) {
        close();
        throw;
    }
    m_turns.makeSideFile();
}

void Connection::configure() {
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_handle, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    if (sqlite3_create_collation(m_handle, "NOCASE", SQLITE_UTF8, nullptr, compareCaseBlindCollation) != SQLITE_OK)
        fail();
    sqlite3_busy_handler(m_handle, waitForLock, this);
    sqlite3_commit_hook(m_handle, countCommit, &m_ownCommits);
    const LockTurns::Statement statement(m_turns);
    // Reading the schema is what tells a database from any other file; the width checks' length() is installed
    // once it is read, so that the file's text encoding is known without waiting on the file again.
    if (sqlite3_exec(m_handle,
                     "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL; SELECT count(*) FROM sqlite_master;",
                     nullptr, nullptr, nullptr) != SQLITE_OK ||
        !typedlength::install(m_handle))
        fail();
}

void Connection::close() noexcept {
    if (!m_handle)
        return;
    m_turns.close();
    // A statement left prepared would keep the engine from closing the file.
    m_bound.reset();
    m_boundSql.clear();
    m_boundTexts.clear();
    m_handle = nullptr;
    {
        QSqlDatabase db = QSqlDatabase::database(m_name, false);
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

void Connection::execute(const QString& jetSql) {
    run(jetSql, nullptr);
}

void Connection::Finalizer::operator()(sqlite3_stmt* stmt) const {
    sqlite3_finalize(stmt);
}

sqlite3_stmt* Connection::preparedBound(const QString& jetSql, qsizetype values) {
    if (m_bound && m_boundSql == jetSql)
        return m_bound.get();
    m_bound.reset();
    m_boundSql.clear();
    const jetsql::Translation translation = jetsql::translate(jetSql);
    if (!translation.binds.isEmpty())
        throw DbError(SQLITE_ERROR, QStringLiteral("The statement holds a literal."));
    const QByteArray text = translation.sql.toUtf8();
    sqlite3_stmt* stmt = nullptr;
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &stmt, &tail);
    std::unique_ptr<sqlite3_stmt, Finalizer> prepared(stmt);
    if (rc != SQLITE_OK)
        fail();
    if (!stmt || !onlyBlanks(tail) || sqlite3_bind_parameter_count(stmt) != values)
        throw DbError(SQLITE_ERROR, QStringLiteral("The statement does not take its values."));
    m_bound = std::move(prepared);
    m_boundSql = jetSql;
    return stmt;
}

void Connection::executeBound(const QString& jetSql, const QList<QVariant>& values) {
    if (!m_handle)
        throw DbError(DbError::ObjectClosed, QStringLiteral("The connection is closed."));
    const LockTurns::Statement statement(m_turns);
    sqlite3_stmt* stmt = preparedBound(jetSql, values.size());
    // Ready for the next values whatever happens, and holding no lock meanwhile.
    struct Reset {
        sqlite3_stmt* stmt;
        ~Reset() {
            sqlite3_reset(stmt);
            sqlite3_clear_bindings(stmt);
        }
    } reset{stmt};
    for (int i = 0; i < values.size(); ++i) {
        const QVariant& value = values[i];
        int rc = SQLITE_OK;
        if (!value.isValid()) {
            rc = sqlite3_bind_null(stmt, i + 1);
        } else if (value.typeId() == QMetaType::LongLong) {
            rc = sqlite3_bind_int64(stmt, i + 1, value.toLongLong());
        } else {
            const QByteArray& text = boundUtf8(i, value.toString());
            rc = sqlite3_bind_text(stmt, i + 1, text.constData(), int(text.size()), SQLITE_STATIC);
        }
        if (rc != SQLITE_OK)
            fail();
    }
    awaitTurnToWrite(stmt);
    if (sqlite3_step(stmt) != SQLITE_DONE)
        fail();
}

const QByteArray& Connection::boundUtf8(qsizetype marker, const QString& text) {
    if (m_boundTexts.size() <= marker)
        m_boundTexts.resize(marker + 1);
    BoundText& bound = m_boundTexts[marker];
    if (bound.text != text) {
        bound.utf8 = text.toUtf8();
        bound.text = text;
    }
    return bound.utf8;
}

std::shared_ptr<const RowTable> Connection::query(const QString& jetSql) {
    auto rows = std::make_shared<RowTable>();
    run(jetSql, rows.get());
    return rows;
}

void Connection::run(const QString& jetSql, RowTable* rows) {
    if (!m_handle)
        throw DbError(DbError::ObjectClosed, QStringLiteral("The connection is closed."));
    const jetsql::Translation translation = jetsql::translate(jetSql);
    const QByteArray text = translation.sql.toUtf8();
    const LockTurns::Statement statement(m_turns);
    StatementGuard guard;
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(m_handle, text.constData(), int(text.size()), &guard.stmt, &tail) != SQLITE_OK)
        fail();
    if (!guard.stmt)
        throw DbError(SQLITE_ERROR, QStringLiteral("The statement is empty."));
    if (!onlyBlanks(tail))
        throw DbError(SQLITE_ERROR, QStringLiteral("Only one statement can be run at a time."));
    if (sqlite3_bind_parameter_count(guard.stmt) != translation.binds.size())
        throw DbError(SQLITE_ERROR, QStringLiteral("The statement holds a parameter marker."));
    for (int i = 0; i < translation.binds.size(); ++i) {
        const QByteArray value = translation.binds[i].toUtf8();
        if (sqlite3_bind_text(guard.stmt, i + 1, value.constData(), int(value.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail();
    }
    const int columns = sqlite3_column_count(guard.stmt);
    if (rows) {
        for (int c = 0; c < columns; ++c)
            rows->names << QString::fromUtf8(sqlite3_column_name(guard.stmt, c));
        rows->indexNames();
    }
    awaitTurnToWrite(guard.stmt);
    for (;;) {
        const int rc = sqlite3_step(guard.stmt);
        if (rc == SQLITE_DONE)
            return;
        if (rc != SQLITE_ROW)
            fail();
        if (!rows)
            continue;
        for (int c = 0; c < columns; ++c)
            readCell(guard.stmt, c, *rows);
        rows->endRow();
    }
}

int Connection::waitForLock(void* connection, int) {
    Connection& self = *static_cast<Connection*>(connection);
    if (self.m_turns.waited() >= self.m_lockWaitMs)
        return 0;
    ++gLockRetries;
    // A statement that holds part of the lock already (a commit waiting for readers) never steps aside: the one it
    // would step aside for may be waiting for it.
    const int state = sqlite3_txn_state(self.m_handle, nullptr);
    self.m_turns.pause(self.m_lockWaitMs, state == SQLITE_TXN_NONE    ? LockTurns::Held::Nothing
                                          : state == SQLITE_TXN_WRITE ? LockTurns::Held::WriteLock
                                                                      : LockTurns::Held::ReadLock);
    return 1;
}

// Outside a transaction, a statement that writes asks for the lock afresh: it waits for its turn first.
void Connection::awaitTurnToWrite(sqlite3_stmt* stmt) {
    if (sqlite3_get_autocommit(m_handle) && !sqlite3_stmt_readonly(stmt))
        m_turns.awaitTurnToWrite(m_lockWaitMs);
}

qint64 Connection::lockRetries() {
    return gLockRetries;
}

Connection::ChangeStamp Connection::changeStamp() {
    if (!m_handle)
        throw DbError(DbError::ObjectClosed, QStringLiteral("The connection is closed."));
    const LockTurns::Statement statement(m_turns);
    StatementGuard guard;
    if (sqlite3_prepare_v2(m_handle, "PRAGMA data_version", -1, &guard.stmt, nullptr) != SQLITE_OK ||
        sqlite3_step(guard.stmt) != SQLITE_ROW)
        fail();
    return {m_open, sqlite3_column_int64(guard.stmt, 0), m_ownCommits};
}

bool Connection::fileMoved() const {
    int moved = 0;
    return m_handle && (sqlite3_file_control(m_handle, "main", SQLITE_FCNTL_HAS_MOVED, &moved) != SQLITE_OK || moved);
}

void Connection::beginTrans() {
    runPlain("BEGIN IMMEDIATE");
}

void Connection::commitTrans() {
    runPlain("COMMIT");
}

void Connection::rollbackTrans() {
    runPlain("ROLLBACK");
}

void Connection::runPlain(const char* sql) {
    if (!m_handle)
        throw DbError(DbError::ObjectClosed, QStringLiteral("The connection is closed."));
    const LockTurns::Statement statement(m_turns);
    StatementGuard guard;
    if (sqlite3_prepare_v2(m_handle, sql, -1, &guard.stmt, nullptr) != SQLITE_OK)
        fail();
    awaitTurnToWrite(guard.stmt);
    if (sqlite3_step(guard.stmt) != SQLITE_DONE)
        fail();
}

void Connection::fail() {
    ++m_failures;
    // The extended code whether or not the handle gives extended codes: a replaced file is told apart only by it.
    const int code = sqlite3_extended_errcode(m_handle);
    DbError error(code, QString::fromUtf8(sqlite3_errmsg(m_handle)));
    if (code == SQLITE_READONLY_DBMOVED && m_onMoved)
        m_onMoved();
    throw error;
}
