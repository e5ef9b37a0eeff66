// Building My Messages for a user with 2,000 messages of all four kinds (800 notes, 500 phone messages, 300
// vacation requests, 400 own posts, from 200 colleagues), beside the queries behind them stepped through with
// the engine's own interface. The file holds as many messages again for other users.

#include "rawquery.h"
#include "windowbench.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "messages/mymessagelist.h"
#include "messages/widgets/frmMyMessages.h"
#include "session/classMyPreferences.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kUsers = 200;
constexpr int kCurrentUser = 7;
constexpr int kNotes = 800, kPhoneMessages = 500, kRequests = 300, kPosts = 400;

void stepOrDie(sqlite3* db, sqlite3_stmt* stmt) {
    if (sqlite3_step(stmt) != SQLITE_DONE)
        qFatal("insert: %s", sqlite3_errmsg(db));
    sqlite3_reset(stmt);
}

sqlite3_stmt* prepare(sqlite3* db, const char* sql) {
    sqlite3_stmt* stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        qFatal("%s: %s", sql, sqlite3_errmsg(db));
    return stmt;
}

// Each kind twice over: once for the current user, once spread over the others.
void addMessages(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    execOrDie(db, "BEGIN");
    std::minstd_rand random(11);
    sqlite3_stmt* note = prepare(db, "INSERT INTO N (N1, N2, N4, N5, N6, N7, N8) VALUES (?, ?, 'message', ?, ?, "
                                     "'10:15:00 AM', ?)");
    sqlite3_stmt* phone =
        prepare(db, "INSERT INTO P (P1, P2, P13, P14, P20, P23) VALUES ('02:30:00 PM', ?, ?, ?, ?, ?)");
    sqlite3_stmt* request = prepare(db, "INSERT INTO V (V1, V2, V6, V9, V11) VALUES (?, ?, ?, '08:00:00 AM', ?)");
    sqlite3_stmt* post =
        prepare(db, "INSERT INTO B (B2, B3, B4, B5, B6, B7, B8) VALUES (?, 1, ?, '01/01/2024', '12/31/2024', 'm', ?)");
    for (int pass = 0; pass < 2; ++pass) {
        const auto recipient = [&] { return pass == 0 ? kCurrentUser : 1 + int(random() % kUsers); };
        const auto day = [&] {
            return QByteArray::number(1 + random() % 12).rightJustified(2, '0') + '/' +
                   QByteArray::number(1 + random() % 28).rightJustified(2, '0') + "/2024";
        };
        for (int n = 0; n < kNotes; ++n) {
            const QByteArray date = day(), subject = randomLetters(random, 30);
            sqlite3_bind_text(note, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(note, 2, 1 + int(random() % kUsers));
            sqlite3_bind_int(note, 3, n % 5 == 0 ? 0 : 1);
            sqlite3_bind_text(note, 4, subject.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(note, 5, recipient());
            stepOrDie(db, note);
        }
        for (int n = 0; n < kPhoneMessages; ++n) {
            const QByteArray date = day(), caller = randomLetters(random, 12);
            sqlite3_bind_text(phone, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(phone, 2, recipient());
            sqlite3_bind_text(phone, 3, caller.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(phone, 4, n % 3 == 0 ? 0 : 1);
            sqlite3_bind_int(phone, 5, 1 + int(random() % kUsers));
            stepOrDie(db, phone);
        }
        for (int n = 0; n < kRequests; ++n) {
            const QByteArray date = day();
            sqlite3_bind_text(request, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(request, 2, 1 + int(random() % kUsers));
            sqlite3_bind_int(request, 3, n % 2);
            sqlite3_bind_int(request, 4, recipient());
            stepOrDie(db, request);
        }
        for (int n = 0; n < kPosts; ++n) {
            const QByteArray created = day() + " 04:45:00 PM", subject = randomLetters(random, 25);
            sqlite3_bind_int(post, 1, recipient());
            sqlite3_bind_text(post, 2, created.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(post, 3, subject.constData(), -1, SQLITE_TRANSIENT);
            stepOrDie(db, post);
        }
    }
    for (sqlite3_stmt* stmt : {note, phone, request, post})
        sqlite3_finalize(stmt);
    execOrDie(db, "COMMIT");
    sqlite3_close(db);
}

QString benchFile() {
    static QString path;
    if (!path.isEmpty())
        return path;
    path = benchScratch().filePath(QStringLiteral("office.dat"));
    newOfficeFile(path, kUsers, 10);
    addMessages(path);
    return path;
}

// Online as the current user with the shared recordsets read, once.
void connected() {
    static bool done = false;
    if (done)
        return;
    done = true;
    if (!connectSharedDatabase(benchFile()))
        qFatal("no database");
    gobjMyPreferences.lngUserID = kCurrentUser;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
    gobjMyPreferences.mbColorCodeMessage = true;
    setGlobalRecordsets();
    setGlobalRecordsetsMessages();
}

void BM_MyMessagesRaw(benchmark::State& state) {
    connected();
    sqlite3* db = nullptr;
    sqlite3_open_v2(benchFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const QByteArray user = QByteArray::number(kCurrentUser);
    const QList<QByteArray> statements = {"SELECT * FROM N WHERE N8 = " + user, "SELECT * FROM P WHERE P13 = " + user,
                                          "SELECT * FROM V WHERE V11 = " + user, "SELECT * FROM B WHERE B2 = " + user};
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QByteArray& sql : statements)
            rows += readRawRows(db, sql);
        state.counters["rows"] = double(rows);
    }
    sqlite3_close(db);
}

// The list read from the shared recordsets and sorted, without a window.
void BM_MyMessagesList(benchmark::State& state) {
    connected();
    for (auto _ : state) {
        MessageList list = readMessageList({true, true, true, true});
        sortMessageList(list.rows, QStringLiteral("Date/Time DESC"));
        state.counters["rows"] = double(list.rows.size());
    }
}

// One rebuild of the open window: read, sort, fill the grid, size and colour it, find the selection again.
void BM_MyMessagesWindow(benchmark::State& state) {
    connected();
    static frmMyMessages* window = new frmMyMessages;
    window->show();
    for (auto _ : state)
        window->formRefreshMessages();
}

BENCHMARK(BM_MyMessagesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyMessagesList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyMessagesWindow)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
