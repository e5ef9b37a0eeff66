#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

// Steps through a query with the engine's own calls, touching every value; the number of rows.
inline qint64 readRawRows(sqlite3* db, const QByteArray& sql) {
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), int(sql.size()), &stmt, nullptr);
    qint64 rows = 0;
    qint64 checksum = 0;
    const int columns = sqlite3_column_count(stmt);
    while (sqlite3_step(stmt) == SQLITE_ROW) {
        ++rows;
        for (int c = 0; c < columns; ++c) {
            if (sqlite3_column_type(stmt, c) == SQLITE_INTEGER) {
                checksum += sqlite3_column_int64(stmt, c);
            } else {
                const unsigned char* value = sqlite3_column_text(stmt, c);
                checksum += sqlite3_column_bytes(stmt, c) + (value ? value[0] : 0);
            }
        }
    }
    sqlite3_finalize(stmt);
    benchmark::DoNotOptimize(checksum);
    return rows;
}

// Opens read-write, making the file when it is missing, as sqlite3_open does.
constexpr int kRawCreate = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;

// The engine's own connection to a file, read-only unless asked, closed when it goes: the anchor beside each
// measured window or step.
class RawDatabase {
public:
    explicit RawDatabase(const QString& path, int flags = SQLITE_OPEN_READONLY) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, flags, nullptr);
    }
    ~RawDatabase() { sqlite3_close(m_db); }
    RawDatabase(const RawDatabase&) = delete;
    RawDatabase& operator=(const RawDatabase&) = delete;

    operator sqlite3*() const { return m_db; }

private:
    sqlite3* m_db = nullptr;
};

// An empty database file made by the engine (the connection never creates one), in a folder that lasts the run.
inline QString newScratchDatabase(const QString& name) {
    static QTemporaryDir dir;
    const QString path = dir.filePath(name);
    sqlite3_exec(RawDatabase(path, kRawCreate), "PRAGMA user_version = 1", nullptr, nullptr, nullptr);
    return path;
}
