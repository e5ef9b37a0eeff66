// The per-user refresh read of the notes table, with and without the recipient index, beside the engine's own
// interface; resolving every user's name through the shared users recordset, by id against the filtered clone
// that look-ups used before; a note to many recipients sent and announced beside the engine's inserts, and heard
// beside Qt's split (the note sends datagrams: run it inside isolated-net). Runs on generated files: the notes of
// 1,000 users (100,000 and 1,000,000), and 50 and 1,000 users.

#include "benchdata.h"
#include "rawquery.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/recipientindexes.h"
#include "db/schema.h"
#include "db/sharedtransaction.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/tables.h"
#include "net/notificationsocket.h"
#include "net/receiveNotification.h"
#include "platform/boxes.h"
#include "platform/connection.h"
#include "platform/jetsql.h"
#include "platform/recordset.h"
#include "platform/udpsocket.h"
#include "posting/postnotes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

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
    const RawDatabase db(path, kRawCreate);
    const QByteArray create =
        jetsql::translate("CREATE TABLE N (N1 TEXT(45) WITH COMP NULL, N2 INT NULL, N3 IDENTITY, N4 MEMO WITH COMP "
                          "NULL, N5 INT NULL, N6 TEXT(200) WITH COMP NULL, N7 TEXT(45) WITH COMP NULL, N8 INT NULL)")
            .sql.toUtf8();
    execOrDie(db, "PRAGMA journal_mode=OFF; PRAGMA synchronous=OFF; BEGIN");
    execOrDie(db, create.constData());
    insertNotes(db, notes, kNoteRecipients);
    execOrDie(db, "COMMIT");
    return path;
}

// The engine alone: steps through one user's notes, touching every value.
void BM_NotesOfOneUserRaw(benchmark::State& state, bool indexed) {
    const RawDatabase db(notesFile(int(state.range(0)), indexed));
    const QByteArray sql = kNotesOfOneUser.toUtf8();
    for (auto _ : state)
        state.counters["rows"] = double(readRawRows(db, sql));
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
    execOrDie(RawDatabase(path, kRawCreate), "PRAGMA user_version = 1");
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

const QString kSubject = QStringLiteral("Quarterly figures");
const QString kMessage = QStringLiteral("At noon, in the small meeting room; bring the quarterly figures.");
const QString kTime = QStringLiteral("09:05:31 AM");
const QString kDate = QStringLiteral("12/14/2026");
constexpr int kNoteUsers = 1000;
constexpr int kRecipientUsers = 2000; // enough users for the largest note
constexpr qint32 kNotePort = 47403;

// What the program does to store a note to recipients 1 to n: the rows in one transaction.
bool storeNote(int recipients, qint32 from) {
    SharedTransaction transaction;
    for (qint32 to = 1; to <= recipients; ++to)
        if (!insertNote(from, to, kSubject, kMessage, kTime, kDate, 0))
            return false;
    return transaction.commit();
}

// The recipients text of users 1 to n, as the note windows pass it.
QString recipientList(int recipients) {
    QStringList ids;
    for (int to = 1; to <= recipients; ++to)
        ids << QString::number(to);
    return ids.join(QLatin1Char('*'));
}

QString recipientUsersFile() {
    return benchScratch().filePath(QStringLiteral("users-%1.dat").arg(kRecipientUsers));
}

// Each run of the note benchmarks starts on an empty notes table: the rows an earlier run left would make the
// later one's inserts dearer.
void withoutNotes() {
    execOrDie(RawDatabase(recipientUsersFile(), SQLITE_OPEN_READWRITE), "DELETE FROM N");
}

// The database id, key list and port of the note benchmarks while it lives: the key list selects the key each
// recipient's texts are enciphered with.
class NoteDatabase {
public:
    NoteDatabase() {
        gobjDBAdmin.strDatabaseID = QStringLiteral("DB-BENCH");
        gobjDBAdmin.strKeys = QString(240, QLatin1Char('k'));
        gobjDBAdmin.lngUDPPort = kNotePort;
    }
    ~NoteDatabase() { gobjDBAdmin = m_saved; }
    NoteDatabase(const NoteDatabase&) = delete;
    NoteDatabase& operator=(const NoteDatabase&) = delete;

private:
    const classDBAdmin m_saved = gobjDBAdmin;
};

// What the program does to send a note to recipients 1 to n: the recipients text read, each recipient checked,
// the rows stored in one transaction, the announcement broadcast on a socket of its own. "announced" is the share
// of the notes whose announcement went out, "datagrams" the datagrams a note took.
void BM_NoteToRecipients(benchmark::State& state) {
    if (!onlyLoopbackNetwork()) {
        state.SkipWithError("sends broadcasts: run it inside isolated-net");
        return;
    }
    connectUsers(kRecipientUsers);
    withoutNotes();
    gobjMyPreferences.lngUserID = 1;
    const NoteDatabase database;
    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    resetWinsockUDPSendReceive();
    const QString recipients = recipientList(int(state.range(0)));
    const qint32 sentBefore = glngMessagesSent;
    qint64 announced = 0;
    for (auto _ : state) {
        const PostOutcome outcome = sendNote(recipients, kSubject, kMessage);
        if (!outcome.stored())
            state.SkipWithError("not stored");
        announced += outcome.result == PostResult::StoredAndAnnounced ? 1 : 0;
    }
    const double notes = double(std::max<qint64>(state.iterations(), 1));
    state.counters["announced"] = double(announced) / notes;
    state.counters["datagrams"] = double(glngMessagesSent - sentBefore) / notes;
    attachNotificationSocket(nullptr);
}

// The stored subject and message of a recipient's row, as the engine binds them.
struct StoredTexts {
    QByteArray subject;
    QByteArray message;
};

// What the program stores for recipients 1 to n: the texts enciphered with each recipient's key.
std::vector<StoredTexts> storedTexts(int recipients) {
    const NoteDatabase database;
    std::vector<StoredTexts> texts;
    for (qint32 to = 1; to <= recipients; ++to)
        texts.push_back({sqlCoded(fieldN6, kSubject, to).toUtf8(), sqlCoded(fieldN4, kMessage, to).toUtf8()});
    return texts;
}

// The engine's side of a note: the same rows, one statement prepared once; the texts as given for each recipient,
// plain without them.
struct RawNoteWriter {
    explicit RawNoteWriter(const QString& path, int (*busy)(void*, int) = nullptr) : db(path, SQLITE_OPEN_READWRITE) {
        sqlite3_busy_handler(db, busy, nullptr);
        execOrDie(db, "PRAGMA journal_mode=DELETE; PRAGMA synchronous=FULL");
        sqlite3_prepare_v2(db, "INSERT INTO N (N2, N8, N6, N4, N7, N1, N5) VALUES (?, ?, ?, ?, ?, ?, 0)", -1, &insert,
                           nullptr);
    }
    ~RawNoteWriter() { sqlite3_finalize(insert); }
    // False when a step failed; the transaction is rolled back then.
    bool store(int recipients, int from, const std::vector<StoredTexts>* stored = nullptr) {
        if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK)
            return false;
        for (int to = 1; to <= recipients; ++to) {
            const QByteArray& subjectText = stored ? (*stored)[to - 1].subject : subject;
            const QByteArray& messageText = stored ? (*stored)[to - 1].message : message;
            sqlite3_bind_int(insert, 1, from);
            sqlite3_bind_int(insert, 2, to);
            sqlite3_bind_text(insert, 3, subjectText.constData(), int(subjectText.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 4, messageText.constData(), int(messageText.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 5, time.constData(), int(time.size()), SQLITE_STATIC);
            sqlite3_bind_text(insert, 6, date.constData(), int(date.size()), SQLITE_STATIC);
            const int rc = sqlite3_step(insert);
            sqlite3_reset(insert);
            if (rc != SQLITE_DONE) {
                sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
                return false;
            }
        }
        if (sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK)
            return true;
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    }
    const RawDatabase db; // closed after the statement is finalized
    sqlite3_stmt* insert = nullptr;
    const QByteArray subject = kSubject.toUtf8(), message = kMessage.toUtf8(), time = kTime.toUtf8(),
                     date = kDate.toUtf8();
};

void BM_NoteToRecipientsRaw(benchmark::State& state) {
    connectUsers(kRecipientUsers);
    withoutNotes();
    const std::vector<StoredTexts> stored = storedTexts(int(state.range(0)));
    RawNoteWriter writer(recipientUsersFile());
    for (auto _ : state)
        if (!writer.store(int(state.range(0)), 1, &stored))
            state.SkipWithError("not stored");
}

// A receiver hearing a note to users 1 to n that is not for it: its own id and 0 ("everyone") looked for in the
// recipients text, as every workstation does for every datagram.
void BM_HearRecipientList(benchmark::State& state) {
    const QString recipients = recipientList(int(state.range(0)));
    const qint32 me = kRecipientUsers + 1;
    for (auto _ : state)
        benchmark::DoNotOptimize(isInRecipientList(recipients, me) || isInRecipientList(recipients, 0));
}

// Qt's own split and search of the same text, twice.
void BM_HearRecipientListRaw(benchmark::State& state) {
    const QString recipients = recipientList(int(state.range(0)));
    const QString me = QString::number(kRecipientUsers + 1);
    const QString everyone = QStringLiteral("0");
    for (auto _ : state)
        benchmark::DoNotOptimize(recipients.split(QLatin1Char('*')).contains(me) ||
                                 recipients.split(QLatin1Char('*')).contains(everyone));
}

// The engine's own busy handler, counting its tries: sleeps of 1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50 and then
// 100 ms, up to a total wait.
std::atomic<qint64> gRawRetries{0};
int rawBusyHandler(void*, int tries) {
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kTotals[] = {0, 1, 3, 8, 18, 33, 53, 78, 103, 128, 178, 228};
    constexpr int kCount = int(std::size(kDelays));
    int delay = kDelays[kCount - 1];
    int prior = kTotals[kCount - 1] + delay * (tries - (kCount - 1));
    if (tries < kCount) {
        delay = kDelays[tries];
        prior = kTotals[tries];
    }
    if (prior + delay > 30000)
        return 0;
    ++gRawRetries;
    sqlite3_sleep(delay);
    return 1;
}

constexpr int kPosters = 32;
constexpr int kPostsEach = 40;

// One poster process: its notes to three recipients, then "failures tries" on its output.
int runPoster(const QString& path, bool raw, int from) {
    int failures = 0;
    qint64 tries = 0;
    if (raw) {
        RawNoteWriter writer(path, rawBusyHandler);
        for (int n = 0; n < kPostsEach; ++n)
            failures += writer.store(3, from) ? 0 : 1;
        tries = gRawRetries;
    } else {
        BoxRecorder boxes;
        setBoxService(&boxes);
        initDataDictionary();
        if (!connectSharedDatabase(path))
            return 3;
        for (int n = 0; n < kPostsEach; ++n)
            failures += storeNote(3, from) ? 0 : 1;
        tries = Connection::lockRetries();
        disconnectSharedDatabase();
    }
    std::printf("%d %lld\n", failures, static_cast<long long>(tries));
    return 0;
}

void BM_ThirtyTwoPosters(benchmark::State& state, bool raw) {
    connectUsers(kNoteUsers);
    const QString path = benchScratch().filePath(QStringLiteral("users-%1.dat").arg(kNoteUsers));
    disconnectSharedDatabase();
    for (auto _ : state) {
        QElapsedTimer clock;
        clock.start();
        std::vector<std::unique_ptr<QProcess>> posters;
        for (int p = 1; p <= kPosters; ++p) {
            auto process = std::make_unique<QProcess>();
            process->start(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("--poster"), path, raw ? QStringLiteral("raw") : QStringLiteral("program"),
                            QString::number(p)});
            posters.push_back(std::move(process));
        }
        qint64 failures = 0;
        qint64 tries = 0;
        for (auto& process : posters) {
            process->waitForFinished(600000);
            const QList<QByteArray> figures = process->readAllStandardOutput().trimmed().split(' ');
            if (process->exitCode() != 0 || figures.size() != 2) {
                state.SkipWithError("a poster did not finish");
                return;
            }
            failures += figures[0].toLongLong();
            tries += figures[1].toLongLong();
        }
        const double seconds = clock.nsecsElapsed() / 1e9;
        state.SetIterationTime(seconds);
        constexpr double posts = kPosters * kPostsEach;
        state.counters["failures"] = double(failures);
        state.counters["tries_per_note"] = double(tries) / posts;
        state.counters["notes_per_s"] = posts / seconds;
    }
}

// Notes to 1,800 recipients still take one datagram, to 2,000 two.
void noteSizes(benchmark::internal::Benchmark* b) {
    for (const int recipients : {1, 50, 500, 1800, 2000})
        b->Arg(recipients);
}

BENCHMARK_CAPTURE(BM_NotesOfOneUserRaw, NoIndex, false)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_NotesOfOneUserRaw, Index, true)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NotesOfOneUserRecordset)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllUserNamesById)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AllUserNamesByFilteredClone)->Arg(50)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteToRecipientsRaw)->Apply(noteSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_NoteToRecipients)->Apply(noteSizes)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HearRecipientListRaw)->Arg(50)->Arg(500)->Arg(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_HearRecipientList)->Arg(50)->Arg(500)->Arg(2000)->UseRealTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_ThirtyTwoPosters, Raw, true)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ThirtyTwoPosters, Program, false)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 5 && qstrcmp(argv[1], "--poster") == 0)
        return runPoster(QString::fromLocal8Bit(argv[2]), qstrcmp(argv[3], "raw") == 0, atoi(argv[4]));
    return runBenchmarks(argc, argv, [] { disconnectSharedDatabase(); });
}
