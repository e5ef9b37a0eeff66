// The status table for 50, 500 and 5,000 users in 20 groups besides "All", built from the shared recordsets
// already in memory (as every refresh pass does it: the client's cost per tick while the table is open), and
// with the user recordset read again first, beside that recordset's query stepped through with the engine's own
// interface.

#include "rawquery.h"
#include "windowbench.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "platform/jetsql.h"
#include "session/classMyPreferences.h"
#include "status/widgets/frmTable.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kGroups = 20;

QString benchFile(int users) {
    return sizedFile("board", users, [](const QString& path, int size) { newOfficeFile(path, size, kGroups); });
}

// Online as user 1 with a status table on "All", one table per size.
frmTable& openTable(int users) {
    connectOnly(benchFile(users));
    setNameSortField(false);
    gobjMyPreferences.lngUserID = 1;
    gobjMyPreferences.strTableView = getDefaultTableView();
    gobjMyPreferences.mbColorCode = true;
    gobjMyPreferences.intMaxNamesPerScreen = 25;
    return windowFor<frmTable>(users);
}

void BM_StatusTableQueryRaw(benchmark::State& state) {
    const RawDatabase db(benchFile(int(state.range(0))));
    const QByteArray sql =
        jetsql::translate(
            QStringLiteral("SELECT N.G2 , E.* , N.G3 FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)"))
            .sql.toUtf8();
    for (auto _ : state)
        state.counters["rows"] = double(readRawRows(db, sql));
}

// One refresh pass's work for an open table: the user interface thread's cost per tick.
void BM_StatusTableRefresh(benchmark::State& state) {
    frmTable& table = openTable(int(state.range(0)));
    for (auto _ : state)
        table.formRefresh();
    state.counters["members"] = table.findChild<QObject*>("txtMembers")->property("text").toDouble();
}

void BM_StatusTableRequeryAndRefresh(benchmark::State& state) {
    frmTable& table = openTable(int(state.range(0)));
    for (auto _ : state) {
        grsUsersByGroup.requery();
        table.formRefresh();
    }
}

BENCHMARK(BM_StatusTableQueryRaw)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusTableRefresh)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatusTableRequeryAndRefresh)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
