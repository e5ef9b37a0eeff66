// The vacation calendar of group "All" rebuilt for 500 and 5,000 users, each with a vacation booked every few
// weeks around today, beside the queries of the users and the schedules stepped through with the engine's own
// interface.

#include "rawquery.h"
#include "windowbench.h"

#include "db/dbconnection.h"
#include "platform/datetext.h"
#include "platform/jetsql.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "vacation/widgets/frmVacationCalendar.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kGroups = 20;
constexpr int kVacationsPerUser = 4;

void addSchedules(sqlite3* db, int users) {
    sqlite3_stmt* insert =
        prepareOrDie(db, "INSERT INTO W (W1, W5, W7, W8, W9, W10) VALUES (?, ?, ?, 1, '01/01/2024', 1)");
    // The fixed seed gives the same offsets on every build, but they are counted from today, so
    // the stored dates move with the day the file is built.
    std::minstd_rand random(3);
    const QDate today = QDate::currentDate();
    for (int user = 1; user <= users; ++user)
        for (int n = 0; n < kVacationsPerUser; ++n) {
            // random() % 120 - 60 puts each start between 60 days before and 59 days after today;
            // for example, 10 gives today minus 50 days.
            const QDate from = today.addDays(qint64(random() % 120) - 60);
            const QByteArray first = datetext::date(from).toLatin1();
            // Each vacation ends 0 to 9 days after it starts.
            const QByteArray last = datetext::date(from.addDays(qint64(random() % 10))).toLatin1();
            // SQLITE_TRANSIENT makes the engine copy the text, so the byte arrays may end with
            // this loop pass.
            sqlite3_bind_text(insert, 1, first.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, last.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(insert, 3, user);
            stepOrDie(db, insert);
        }
    sqlite3_finalize(insert);
}

QString benchFile(int users) {
    return sizedFile("calendar", users, [](const QString& path, int size) {
        newOfficeFile(path, size, kGroups);
        // All the schedule inserts of one file go through a single inTransaction call.
        inTransaction(path, [&](sqlite3* db) { addSchedules(db, size); });
    });
}

// The globals are set before windowFor, which builds and shows the window only on its first call
// for this size and returns that same window afterwards.
frmVacationCalendar& openCalendar(int users) {
    connectOnly(benchFile(users));
    gobjDBAdmin.mbEnableVacationSystem = true;
    gobjDBAdmin.mbGrayWeekends = true;
    gobjMyPreferences.lngUserID = 1;
    gobjMyPreferences.intMaxNamesPerScreenVC = 25;
    gobjMyPreferences.mbColorCodeVC = true;
    return windowFor<frmVacationCalendar>(users);
}

void BM_VacationCalendarQueryRaw(benchmark::State& state) {
    const RawDatabase db(benchFile(int(state.range(0))));
    const QByteArray users =
        jetsql::translate(
            QStringLiteral("SELECT N.G2 , E.* , N.G3 FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)"))
            .sql.toUtf8();
    for (auto _ : state)
        state.counters["rows"] = double(readRawRows(db, users) + readRawRows(db, "SELECT * FROM W"));
}

// One rebuild from the shared recordsets: members, sizes and day marks.
void BM_VacationCalendarWindow(benchmark::State& state) {
    frmVacationCalendar& calendar = openCalendar(int(state.range(0)));
    for (auto _ : state)
        calendar.localFormRefresh();
}

BENCHMARK(BM_VacationCalendarQueryRaw)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VacationCalendarWindow)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // disconnectSharedDatabase is handed to runWindowBenchmarks as the function to call after the
    // benchmarks.
    return runWindowBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
