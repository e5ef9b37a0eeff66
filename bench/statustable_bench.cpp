// The status table built for 500 users in 20 groups besides "All", from the shared recordsets already in memory
// (as every refresh pass does it), and with the user recordset read again first, beside that recordset's query
// stepped through with the engine's own interface.

#include "rawquery.h"
#include "windowbench.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "platform/jetsql.h"
#include "session/classMyPreferences.h"
#include "status/widgets/frmTable.h"

#include <QComboBox>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kUsers = 500;
constexpr int kGroups = 20;

const QString& benchFile() {
    static QString path;
    if (path.isEmpty()) {
        path = benchScratch().filePath(QStringLiteral("board.dat"));
        newOfficeFile(path, kUsers, kGroups);
    }
    return path;
}

// Online as user 250 with a status table on "All".
frmTable& openTable() {
    static frmTable* table = nullptr;
    if (table)
        return *table;
    if (!connectSharedDatabase(benchFile()))
        qFatal("not connected");
    setNameSortField(false);
    gobjMyPreferences.lngUserID = 250;
    gobjMyPreferences.strTableView = getDefaultTableView();
    gobjMyPreferences.mbColorCode = true;
    gobjMyPreferences.intMaxNamesPerScreen = 25;
    table = new frmTable;
    table->show();
    return *table;
}

void BM_StatusTableQueryRaw(benchmark::State& state) {
    sqlite3* db = nullptr;
    sqlite3_open_v2(benchFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray sql =
        jetsql::translate(
            QStringLiteral("SELECT N.G2 , E.* , N.G3 FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)"))
            .sql.toUtf8();
    for (auto _ : state)
        state.counters["rows"] = double(readRawRows(db, sql));
    sqlite3_close(db);
}

void BM_StatusTableRefresh(benchmark::State& state) {
    frmTable& table = openTable();
    for (auto _ : state)
        table.formRefresh();
    state.counters["members"] = table.findChild<QObject*>("txtMembers")->property("text").toDouble();
}

void BM_StatusTableRequeryAndRefresh(benchmark::State& state) {
    frmTable& table = openTable();
    for (auto _ : state) {
        grsUsersByGroup.requery();
        table.formRefresh();
    }
}

BENCHMARK(BM_StatusTableQueryRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusTableRefresh)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusTableRequeryAndRefresh)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
