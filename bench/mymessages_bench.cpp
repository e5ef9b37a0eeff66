// Building My Messages for a user with 2,000 and 20,000 messages of all four kinds (per 2,000: 800 notes, 500
// phone messages, 300 vacation requests, 400 own posts, from 200 colleagues), beside the queries behind them
// stepped through with the engine's own interface. The file holds as many messages again for other users.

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

// Each kind twice over, `scale` times the counts above: once for the current user, once spread over the others.
void addMessages(sqlite3* db, int scale) {
    std::minstd_rand random(11);
    sqlite3_stmt* note = prepareOrDie(db, "INSERT INTO N (N1, N2, N4, N5, N6, N7, N8) VALUES (?, ?, 'message', ?, ?, "
                                          "'10:15:00 AM', ?)");
    sqlite3_stmt* phone =
        prepareOrDie(db, "INSERT INTO P (P1, P2, P13, P14, P20, P23) VALUES ('02:30:00 PM', ?, ?, ?, ?, ?)");
    sqlite3_stmt* request = prepareOrDie(db, "INSERT INTO V (V1, V2, V6, V9, V11) VALUES (?, ?, ?, '08:00:00 AM', ?)");
    sqlite3_stmt* post = prepareOrDie(
        db, "INSERT INTO B (B2, B3, B4, B5, B6, B7, B8) VALUES (?, 1, ?, '01/01/2024', '12/31/2024', 'm', ?)");
    for (int pass = 0; pass < 2; ++pass) {
        const auto recipient = [&] { return pass == 0 ? kCurrentUser : 1 + int(random() % kUsers); };
        const auto day = [&] {
            return QByteArray::number(1 + random() % 12).rightJustified(2, '0') + '/' +
                   QByteArray::number(1 + random() % 28).rightJustified(2, '0') + "/2024";
        };
        for (int n = 0; n < scale * kNotes; ++n) {
            const QByteArray date = day(), subject = randomLetters(random, 30);
            sqlite3_bind_text(note, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(note, 2, 1 + int(random() % kUsers));
            sqlite3_bind_int(note, 3, n % 5 == 0 ? 0 : 1);
            sqlite3_bind_text(note, 4, subject.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(note, 5, recipient());
            stepOrDie(db, note);
        }
        for (int n = 0; n < scale * kPhoneMessages; ++n) {
            const QByteArray date = day(), caller = randomLetters(random, 12);
            sqlite3_bind_text(phone, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(phone, 2, recipient());
            sqlite3_bind_text(phone, 3, caller.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(phone, 4, n % 3 == 0 ? 0 : 1);
            sqlite3_bind_int(phone, 5, 1 + int(random() % kUsers));
            stepOrDie(db, phone);
        }
        for (int n = 0; n < scale * kRequests; ++n) {
            const QByteArray date = day();
            sqlite3_bind_text(request, 1, date.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_int(request, 2, 1 + int(random() % kUsers));
            sqlite3_bind_int(request, 3, n % 2);
            sqlite3_bind_int(request, 4, recipient());
            stepOrDie(db, request);
        }
        for (int n = 0; n < scale * kPosts; ++n) {
            const QByteArray created = day() + " 04:45:00 PM", subject = randomLetters(random, 25);
            sqlite3_bind_int(post, 1, recipient());
            sqlite3_bind_text(post, 2, created.constData(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(post, 3, subject.constData(), -1, SQLITE_TRANSIENT);
            stepOrDie(db, post);
        }
    }
    for (sqlite3_stmt* stmt : {note, phone, request, post})
        sqlite3_finalize(stmt);
}

// The file for 2,000 messages times `scale`.
QString benchFile(int scale) {
    return sizedFile("office", scale, [](const QString& path, int size) {
        newOfficeFile(path, kUsers, 10);
        inTransaction(path, [&](sqlite3* db) { addMessages(db, size); });
    });
}

// Online as the current user with the shared recordsets read.
void connected(int scale) {
    gobjMyPreferences.lngUserID = kCurrentUser;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
    gobjMyPreferences.mbColorCodeMessage = true;
    connectOnly(benchFile(scale));
}

void BM_MyMessagesRaw(benchmark::State& state) {
    connected(int(state.range(0)));
    const RawDatabase db(benchFile(int(state.range(0))));
    const QByteArray user = QByteArray::number(kCurrentUser);
    const QList<QByteArray> statements = {"SELECT * FROM N WHERE N8 = " + user, "SELECT * FROM P WHERE P13 = " + user,
                                          "SELECT * FROM V WHERE V11 = " + user, "SELECT * FROM B WHERE B2 = " + user};
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QByteArray& sql : statements)
            rows += readRawRows(db, sql);
        state.counters["rows"] = double(rows);
    }
}

// The list read from the shared recordsets and sorted, without a window.
void BM_MyMessagesList(benchmark::State& state) {
    connected(int(state.range(0)));
    for (auto _ : state) {
        MessageList list = readMessageList({true, true, true, true});
        sortMessageList(list.rows, QStringLiteral("Date/Time DESC"));
        state.counters["rows"] = double(list.rows.size());
    }
}

// One rebuild of the open window: read, sort, fill the grid, size and colour it, find the selection again.
void BM_MyMessagesWindow(benchmark::State& state) {
    connected(int(state.range(0)));
    static frmMyMessages* window = new frmMyMessages;
    window->show();
    for (auto _ : state)
        window->formRefreshMessages();
}

// Opening the window on the list: load, first build and show.
void BM_MyMessagesOpen(benchmark::State& state) {
    connected(int(state.range(0)));
    for (auto _ : state) {
        auto* window = new frmMyMessages;
        window->show();
        QApplication::processEvents();
        delete window;
    }
}

BENCHMARK(BM_MyMessagesRaw)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyMessagesList)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyMessagesWindow)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MyMessagesOpen)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
