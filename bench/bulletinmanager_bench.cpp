// The Bulletin Board Manager rebuilt over 2,000 and 20,000 posts by 200 users to 10 groups (a third past, a third
// current, a third future), beside its own query of the posts stepped through with the engine's own interface.

#include "rawquery.h"
#include "windowbench.h"

#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "db/dbconnection.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"

#include <QHash>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kUsers = 200;
constexpr int kGroups = 10;

QByteArray dayText(const QDate& day) {
    return datetext::date(day).toLatin1();
}

void addPosts(sqlite3* db, int posts) {
    sqlite3_stmt* insert = prepareOrDie(db, "INSERT INTO B (B2, B3, B4, B5, B6, B7, B8) VALUES (?, ?, ?, ?, ?, ?, ?)");
    std::minstd_rand random(5);
    const QDate today = QDate::currentDate();
    for (int n = 0; n < posts; ++n) {
        const QDate from = today.addDays(qint64(random() % 90) - 60 + 30 * (n % 3 == 2));
        const QDate until = from.addDays(qint64(random() % 20) + 30 * (n % 3 == 1));
        const QByteArray created =
            datetext::dateTime(QDateTime(from.addDays(-1), QTime(int(random() % 24), int(random() % 60)))).toLatin1();
        const QByteArray first = dayText(from), last = dayText(until);
        const QByteArray message = randomLetters(random, 80), subject = randomLetters(random, 10 + int(random() % 25));
        sqlite3_bind_int(insert, 1, 1 + int(random() % kUsers));
        sqlite3_bind_int(insert, 2, 1 + int(random() % (kGroups + 1)));
        sqlite3_bind_text(insert, 3, created.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 4, first.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 5, last.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 6, message.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 7, subject.constData(), -1, SQLITE_TRANSIENT);
        stepOrDie(db, insert);
    }
    sqlite3_finalize(insert);
}

QString benchFile(int posts) {
    return sizedFile("posts", posts, [](const QString& path, int size) {
        newOfficeFile(path, kUsers, kGroups);
        inTransaction(path, [&](sqlite3* db) { addPosts(db, size); });
    });
}

// Online as a full administrator with the bulletin board on, one manager per size.
frmBulletinBoardManager& openManager(int posts) {
    connectOnly(benchFile(posts));
    gobjDBAdmin.mbBBS = true;
    gobjMyPreferences.lngUserID = 1;
    gobjMyPreferences.intAdmin = 2;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
    gobjMyPreferences.mbColorCodeMessage = true;
    return windowFor<frmBulletinBoardManager>(posts);
}

void BM_BulletinManagerQueryRaw(benchmark::State& state) {
    const RawDatabase db(benchFile(int(state.range(0))));
    for (auto _ : state)
        state.counters["rows"] = double(readRawRows(db, "SELECT * FROM B"));
}

// One rebuild: the posts read again, listed, sorted, filled in, sized and coloured, the selection found again.
void BM_BulletinManagerWindow(benchmark::State& state) {
    frmBulletinBoardManager& manager = openManager(int(state.range(0)));
    for (auto _ : state)
        manager.formRefreshMessages();
}

BENCHMARK(BM_BulletinManagerQueryRaw)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulletinManagerWindow)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
