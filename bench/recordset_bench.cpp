// Opening the shared recordsets and looking a user up in them, against reading the same rows with the
// engine's own interface. Runs on a generated file: 500 users in 20 groups, 100,000 notes.

#include "benchmain.h"
#include "rawquery.h"

#include "platform/connection.h"
#include "platform/jetsql.h"
#include "platform/recordset.h"

#include <benchmark/benchmark.h>
#include <random>
#include <sqlite3.h>

namespace {

// kNoteOwner is the N8 value the notes query filters on; owners are drawn from 1 to 500 over
// 100,000 notes, so it matches about 100000 / 500 = 200 rows.
constexpr int kUsers = 500;
constexpr int kGroups = 20;
constexpr int kNotes = 100000;
constexpr int kNoteOwner = 250;

// Every user has two membership rows in M, so this join returns two rows per user when both groups
// exist.
const QString kUsersByGroup =
    QStringLiteral("SELECT N.G2 , E.* FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)");
const QString kNotesOfOneUser = QStringLiteral("SELECT * FROM N WHERE N8 = %1").arg(kNoteOwner);

// The letters come from the caller's generator, so the seeded run in generatedFile writes the same
// text every time.
QString text(std::minstd_rand& random, int length) {
    QString result;
    for (int i = 0; i < length; ++i)
        result += QChar(u'a' + int(random() % 26));
    return result;
}

// The values follow the column list below, with E3 left out because it is the identity column.
// Names are padded to four digits: n = 321 gives First0321 and Last0321, and E9 "Last0321,
// First0321" is what the look-up benchmark filters on.
QString userRow(std::minstd_rand& random, int n) {
    const QString first = QStringLiteral("First%1").arg(n, 4, 10, QChar(u'0'));
    const QString last = QStringLiteral("Last%1").arg(n, 4, 10, QChar(u'0'));
    QStringList values{"0",
                       "\"12:00 PM\"",
                       "1",
                       "\"" + QString::number(1000 + n) + "\"",
                       "\"" + first + " " + last + "\"",
                       "\"" + text(random, 10) + "\"",
                       "\"" + first.left(1) + last.left(1) + "\"",
                       "\"" + last + ", " + first + "\"",
                       "\"" + text(random, 12) + "\"",
                       "\"" + text(random, 40) + "\"",
                       "\"\"",
                       "\"IN\"",
                       "\"\"",
                       "\"" + text(random, 88) + "\""};
    // Columns 16 to 25 complete the 24 values. E20 and E22 are INT columns and get 0; the rest get
    // eight letters.
    for (int column = 16; column <= 25; ++column)
        values << (column == 20 || column == 22 ? "0" : "\"" + text(random, 8) + "\"");
    return "INSERT INTO E (E1, E2, E4, E5, E6, E7, E8, E9, E10, E11, E12, E13, E14, E15, E16, E17, E18, E19, E20, "
           "E21, E22, E23, E24, E25) VALUES (" +
           values.join(", ") + ")";
}

// Builds the file once.
QString generatedFile() {
    // The path is cached for the whole process, so every benchmark reads the same file and only
    // the first call builds it.
    static QString path;
    if (!path.isEmpty())
        return path;
    path = newScratchDatabase("bench.dat");

    Connection cn;
    cn.open(path);
    // The fixed seed makes the file's contents the same on every run.
    std::minstd_rand random(7);
    QStringList employee;
    // E1, E4, E20 and E22 are INT and E3 is IDENTITY, which matches the bare 0 and 1 values that
    // userRow writes.
    for (int n = 1; n <= 25; ++n)
        employee << QStringLiteral("E%1 %2").arg(n).arg(n == 3 ? "IDENTITY"
                                                        : n == 1 || n == 4 || n == 20 || n == 22
                                                            ? "INT NULL"
                                                            : "TEXT(250) WITH COMP NULL");
    cn.execute("CREATE TABLE E (" + employee.join(", ") + ")");
    cn.execute("CREATE TABLE G (G1 IDENTITY, G2 TEXT(125) WITH COMP NULL, G4 TEXT(50) WITH COMP NULL, G3 INT NULL)");
    cn.execute("CREATE TABLE M (M1 INT NULL, M2 INT NULL)");
    cn.execute("CREATE TABLE N (N1 TEXT(45) WITH COMP NULL, N2 INT NULL, N3 IDENTITY, N4 MEMO WITH COMP NULL, N5 INT "
               "NULL, N6 MEMO WITH COMP NULL, N7 TEXT(45) WITH COMP NULL, N8 INT NULL)");
    // A single transaction wraps all the inserts, including the 100,000 notes.
    cn.beginTrans();
    // "All" is inserted first, and every user's first membership below points at group 1.
    cn.execute("INSERT INTO G (G3, G2, G4) VALUES (0, \"All\", \"01/01/2024\")");
    for (int g = 2; g <= kGroups; ++g)
        cn.execute(QStringLiteral("INSERT INTO G (G3, G2, G4) VALUES (0, \"Group %1\", \"01/01/2024\")").arg(g));
    for (int n = 1; n <= kUsers; ++n) {
        cn.execute(userRow(random, n));
        cn.execute(QStringLiteral("INSERT INTO M (M1, M2) VALUES (%1, 1)").arg(n));
        // The second membership is 2 + n % 19, which ranges over 2 to 20. For user 321: 321 % 19 =
        // 17, so group 19.
        cn.execute(QStringLiteral("INSERT INTO M (M1, M2) VALUES (%1, %2)").arg(n).arg(2 + n % (kGroups - 1)));
    }
    // N2 and N8 are drawn separately, so a note's N2 does not predict its owner.
    for (int n = 0; n < kNotes; ++n)
        cn.execute(QStringLiteral("INSERT INTO N (N1, N2, N4, N5, N6, N7, N8) VALUES (\"01/02/2024\", %1, \"%2\", 0, "
                                  "\"%3\", \"09:05:31 AM\", %4)")
                       .arg(1 + int(random() % kUsers))
                       .arg(text(random, 30), text(random, 200))
                       .arg(1 + int(random() % kUsers)));
    cn.commitTrans();
    return path;
}

void readRaw(sqlite3* db, const QString& jetSql, benchmark::State& state) {
    // The row count is stored as a counter so the raw and recordset runs of the same query can be
    // checked against each other.
    state.counters["rows"] = double(readRawRows(db, jetsql::translate(jetSql).sql.toUtf8()));
}

void BM_Raw(benchmark::State& state, const QString& jetSql) {
    Connection cn;
    cn.open(generatedFile());
    // The Jet SQL is translated inside each iteration, so translation is part of the timed work.
    for (auto _ : state)
        readRaw(cn.handle(), jetSql, state);
}

void BM_Recordset(benchmark::State& state, const QString& jetSql) {
    Connection cn;
    cn.open(generatedFile());
    for (auto _ : state) {
        // A fresh recordset is opened each iteration, so the open and full read are timed.
        Recordset rs;
        rs.open(cn, jetSql);
        state.counters["rows"] = rs.recordCount();
    }
}

// One look-up as the look-ups make it: clone, filter, read a field.
void BM_LookupUserInUsersByGroup(benchmark::State& state) {
    Connection cn;
    cn.open(generatedFile());
    // The shared recordset is opened once outside the loop; only the clone, filter and field read
    // are timed.
    Recordset users;
    users.open(cn, kUsersByGroup);
    for (auto _ : state) {
        Recordset clone = users.clone();
        // This filter matches only user 321's row in "All".
        clone.setFilter(QStringLiteral("G2 = 'All' AND E9 = 'Last0321, First0321'"));
        benchmark::DoNotOptimize(clone.field(QStringLiteral("E3")));
    }
}

// Each query is registered twice, once per path, so the two timings sit side by side.
BENCHMARK_CAPTURE(BM_Raw, UsersByGroup, kUsersByGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Recordset, UsersByGroup, kUsersByGroup)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Raw, NotesOfOneUser, kNotesOfOneUser)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Recordset, NotesOfOneUser, kNotesOfOneUser)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LookupUserInUsersByGroup)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return runBenchmarksWithApplication(argc, argv);
}
