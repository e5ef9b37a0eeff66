#pragma once

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/initDataDictionary.h"
#include "platform/boxes.h"
#include "setup/newdatabase.h"

#include "rawquery.h"

#include <QByteArray>
#include <QHash>
#include <QTemporaryDir>
#include <QtGlobal>
#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

// Generated data for the benchmarks.

// The folder the generated files live in for the run.
inline QTemporaryDir& benchScratch() {
    static QTemporaryDir dir;
    return dir;
}

// Runs a statement with the engine's own interface; ends the run when it fails.
inline void execOrDie(sqlite3* db, const char* sql) {
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
}

inline sqlite3_stmt* prepareOrDie(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
    return stmt;
}

inline void stepOrDie(sqlite3* db, sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE)
        qFatal("insert: %s", sqlite3_errmsg(db));
    sqlite3_reset(stmt);
}

// Runs `fill` on the file opened with the engine's own interface, inside one transaction.
template <class Fill> void inTransaction(const QString& path, Fill fill) {
    const RawDatabase db(path, kRawCreate);
    execOrDie(db, "BEGIN");
    fill(db);
    execOrDie(db, "COMMIT");
}

inline QByteArray randomLetters(std::minstd_rand& random, int length) {
    QByteArray result;
    for (int i = 0; i < length; ++i)
        result += char('a' + int(random() % 26));
    return result;
}

// Inserts notes into table N of an open file inside the caller's transaction: from random senders and to the
// users 1 to `users` in turn, one in seven unread, with random subjects and messages, always the same ones.
inline void insertNotes(sqlite3* db, int notes, int users) {
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db,
                       "INSERT INTO N (N1, N2, N4, N5, N6, N7, N8) VALUES ('01/02/2024', ?, ?, ?, ?, '09:05:31 AM', ?)",
                       -1, &insert, nullptr);
    std::minstd_rand random(7);
    for (int n = 0; n < notes; ++n) {
        const QByteArray message = randomLetters(random, 60);
        const QByteArray subject = randomLetters(random, 30);
        sqlite3_bind_int(insert, 1, 1 + int(random() % users));
        sqlite3_bind_text(insert, 2, message.constData(), int(message.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 3, n % 7 == 0 ? 0 : 1);
        sqlite3_bind_text(insert, 4, subject.constData(), int(subject.size()), SQLITE_TRANSIENT);
        sqlite3_bind_int(insert, 5, 1 + n % users);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
}

// A new database as the setup makes it at the path, with `groups` global groups besides "All" and `users` users
// "FirstN LastN", each "IN", in "All" and in one of the groups; left disconnected.
inline void newOfficeFile(const QString& path, int users, int groups) {
    NewDatabaseChoice choice;
    choice.strName = QStringLiteral("Bench Office");
    if (!createNewDatabase(path, choice) || !connectSharedDatabase(path))
        qFatal("no database");
    gcnDatabase.beginTrans();
    for (int g = 1; g <= groups; ++g)
        addGroup(QStringLiteral("Group %1").arg(g), 0);
    for (int n = 1; n <= users; ++n) {
        addEmployee(QStringLiteral("First%1").arg(n), QString(), QStringLiteral("Last%1").arg(n), QString(),
                    QStringLiteral("%1").arg(1000 + n), 0, 0, QString());
        addGroupMember(n, 1);
        addGroupMember(n, 2 + n % groups);
    }
    gcnDatabase.execute(QStringLiteral("UPDATE E SET E13 = \"IN\""));
    gcnDatabase.commitTrans();
    disconnectSharedDatabase();
}

// Online on the file with the shared recordsets read; a file connected before is let go first, so that the
// benchmarks of several sizes can share one run.
inline QString& connectedFile() {
    static QString path;
    return path;
}

inline void connectOnly(const QString& path) {
    if (connectedFile() == path)
        return;
    if (!connectedFile().isEmpty())
        disconnectSharedDatabase();
    if (!connectSharedDatabase(path))
        qFatal("no database");
    setGlobalRecordsets();
    setGlobalRecordsetsMessages();
    connectedFile() = path;
}

// The office file of a benchmark size, made the first time it is asked for.
inline QString sizedFile(const char* stem, int size, void (*make)(const QString& path, int size)) {
    static QHash<QString, QString> made;
    const QString key = QStringLiteral("%1-%2").arg(QString::fromLatin1(stem)).arg(size);
    if (!made.contains(key)) {
        const QString path = benchScratch().filePath(key + QStringLiteral(".dat"));
        // Making a file connects to it on the way.
        if (!connectedFile().isEmpty())
            disconnectSharedDatabase();
        connectedFile().clear();
        make(path, size);
        made.insert(key, path);
    }
    return made.value(key);
}

// Runs the benchmarks of the program with the dictionary built and every message box answered by default; then
// `after` lets go of what they opened.
inline int runBenchmarks(int& argc, char** argv, void (*after)()) {
    BoxRecorder boxes;
    setBoxService(&boxes);
    initDataDictionary();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    after();
    setBoxService(nullptr);
    return 0;
}
