// The per-user refresh read of the notes table, with and without the recipient index, beside the engine's own
// interface; and resolving every user's name through the shared users recordset, by id against the filtered
// clone that look-ups used before. Runs on generated files: the notes of 1,000 users (100,000 and 1,000,000),
// and 50 and 1,000 users.

#include "benchdata.h"
#include "rawquery.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/recipientindexes.h"
#include "db/schema.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "platform/connection.h"
#include "platform/jetsql.h"
#include "platform/recordset.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kNoteRecipients = 1000;
constexpr int kReader = 42;
const QString kNotesOfOneUser = QStringLiteral("SELECT * FROM N WHERE N8 = %1").arg(kReader);

// A notes table of the given size, its recipients spread evenly over 1,000 users; with or without the index.
QString notesFile(int notes, bool indexed) {
    static std::map<std::pair<int, bool>, QString> made;
    QString& path = made[{notes, indexed}];
    if (!path.isEmpty())
        return path;
    path = benchScratch().filePath(QStringLiteral("notes-%1-%2.dat").arg(notes).arg(indexed));
    if (indexed) {
        QFile::copy(notesFile(notes, false), path);
        Connection cn;
        cn.open(path);
        createMissingRecipientIndexes(cn);
        return path;
    }
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    const QByteArray create =
        jetsql::translate("CREATE TABLE N (N1 TEXT(45) WITH COMP NULL, N2 INT NULL, N3 IDENTITY, N4 MEMO WITH COMP "
                          "NULL, N5 INT NULL, N6 TEXT(200) WITH COMP NULL, N7 TEXT(45) WITH COMP NULL, N8 INT NULL)")
            .sql.toUtf8();
    execOrDie(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    execOrDie(db, create.constData());
    insertNotes(db, notes, kNoteRecipients);
    execOrDie(db, "COMMIT");
    sqlite3_close(db);
    return path;
}

// The engine alone: steps through one user's notes, touching every value.
void BM_NotesOfOneUserRaw(benchmark::State& state, bool indexed) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(notesFile(int(state.range(0)), indexed).toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql = kNotesOfOneUser.toUtf8();
    for (auto _ : state)
        state.counters["rows"] = double(readRawRows(db, sql));
    sqlite3_close(db);
}

// The program's refresh read: the message recordset of one user, opened on a connection that made the index.
void BM_NotesOfOneUserRecordset(benchmark::State& state) {
    Connection cn;
    cn.open(notesFile(int(state.range(0)), true));
    for (auto _ : state) {
        Recordset rs;
        rs.open(cn, kNotesOfOneUser);
        state.counters["rows"] = rs.recordCount();
    }
}

// A file with the given number of users, all in "All" and each in one of four more groups, connected as the
// shared database.
void connectUsers(int users) {
    static int connected = 0;
    if (connected == users)
        return;
    disconnectSharedDatabase();
    const QString path = benchScratch().filePath(QStringLiteral("users-%1.dat").arg(users));
    connected = users;
    if (QFile::exists(path)) {
        if (!connectSharedDatabase(path))
            qFatal("not connected");
        return;
    }
    sqlite3* raw = nullptr;
    sqlite3_open(path.toUtf8().constData(), &raw);
    execOrDie(raw, "PRAGMA user_version = 1");
    sqlite3_close(raw);
    for (const QChar letter : QStringLiteral("AEMGHLNOPVWRCB"))
        if (!createTable(letter, path))
            qFatal("table %c not created", char(letter.unicode()));
    if (!connectSharedDatabase(path))
        qFatal("not connected");
    gcnDatabase.beginTrans();
    for (int n = 1; n <= users; ++n) {
        addEmployee(QStringLiteral("First%1").arg(n), QString(), QStringLiteral("Last%1").arg(n), QString(), QString(),
                    0, 0, QString());
        addGroupMember(n, 1);
        addGroupMember(n, 1 + n % 5);
    }
    gcnDatabase.commitTrans();
    for (int g = 2; g <= 5; ++g)
        addGroup(QStringLiteral("Group %1").arg(g), 0);
    setGlobalRecordsets();
}

void BM_AllUserNamesById(benchmark::State& state) {
    const int users = int(state.range(0));
    connectUsers(users);
    for (auto _ : state)
        for (int id = 1; id <= users; ++id)
            benchmark::DoNotOptimize(getUserName(id));
}

// As look-ups by id were made before: clone the users recordset, filter the clone, read the name.
void BM_AllUserNamesByFilteredClone(benchmark::State& state) {
    const int users = int(state.range(0));
    connectUsers(users);
    for (auto _ : state) {
        for (int id = 1; id <= users; ++id) {
            Recordset clone = grsUsersByGroup.clone();
            clone.setFilter(QStringLiteral("G2 = 'All' AND E3 = %1").arg(id));
            benchmark::DoNotOptimize(clone.field(QStringLiteral("E6")));
        }
    }
}

BENCHMARK_CAPTURE(BM_NotesOfOneUserRaw, NoIndex, false)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NotesOfOneUserRaw, Index, true)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesOfOneUserRecordset)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllUserNamesById)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllUserNamesByFilteredClone)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    return runBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
