// A write outside a transaction, the way every statement that stores something asks for the file's lock, and a
// transaction of one insert, each through the connection beside the engine's own calls on the same statement.
// Without other writers: what the path to the lock costs by itself. Run it with TMPDIR on a memory file system to
// see that path without the disk's syncs.

#include "benchmain.h"
#include "rawquery.h"

#include "platform/connection.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

const QString kInsert = QStringLiteral("INSERT INTO G (G3, G2) VALUES (1, \"note\")");
constexpr const char* kRawInsert = "INSERT INTO G (G3, G2) VALUES (1, 'note')";

QString writeFile() {
    static const QString path = [] {
        const QString made = newScratchDatabase("write.dat");
        Connection cn;
        cn.open(made);
        cn.execute("CREATE TABLE G (G1 IDENTITY, G2 TEXT(50) WITH COMP NULL, G3 INT NULL)");
        return made;
    }();
    return path;
}

// The engine's own connection, with the journal and syncs the connection sets.
class RawWriter {
public:
    RawWriter() { run("PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL"); }
    void run(const char* sql, benchmark::State* state = nullptr) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK && state)
            state->SkipWithError(sqlite3_errmsg(m_db));
    }

private:
    const RawDatabase m_db{writeFile(), SQLITE_OPEN_READWRITE};
};

void BM_InsertRaw(benchmark::State& state) {
    RawWriter db;
    for (auto _ : state)
        db.run(kRawInsert, &state);
}

void BM_InsertConnection(benchmark::State& state) {
    Connection cn;
    cn.open(writeFile());
    for (auto _ : state)
        cn.execute(kInsert);
}

void BM_TransactionRaw(benchmark::State& state) {
    RawWriter db;
    for (auto _ : state) {
        db.run("BEGIN IMMEDIATE", &state);
        db.run(kRawInsert, &state);
        db.run("COMMIT", &state);
    }
}

void BM_TransactionConnection(benchmark::State& state) {
    Connection cn;
    cn.open(writeFile());
    for (auto _ : state) {
        cn.beginTrans();
        cn.execute(kInsert);
        cn.commitTrans();
    }
}

BENCHMARK(BM_InsertRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InsertConnection)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransactionRaw)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TransactionConnection)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithApplication(argc, argv);
}
