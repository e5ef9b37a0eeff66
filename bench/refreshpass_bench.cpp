// One whole refresh pass of the main window (the shared recordsets requeried, the settings loaded with the login,
// the windows refreshed, the counts and the icon redone) beside the same queries stepped through with the engine's
// own interface. Runs on a generated file: 500 users in 20 groups besides "All", 100,000 notes, the current
// user's share of them about 200.
// And the refresh timer's pass when nothing changed, the status table open on "All", beside asking the engine
// whether anything did (PRAGMA data_version), at 50, 500 and 5,000 users (10,000 notes).

#include "rawquery.h"
#include "windowbench.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/initDataDictionary.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/refreshcycle.h"
#include "mainwindow/refreshpass.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/jetsql.h"
#include "platform/userstore.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "setup/newdatabase.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/statusboardwindows.h"
#include "startup/registryvalues.h"
#include "startup/startupports.h"
#include "startup/widgets/currentuser.h"
#include "status/statusboardhost.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <map>
#include <sqlite3.h>

namespace {

constexpr int kUsers = 500;
constexpr int kGroups = 20;
constexpr int kNotes = 100000;
constexpr int kIdleNotes = 10000;
constexpr int kCurrentUser = 250;
constexpr int kIdleUser = 25;

void addNotes(const QString& path, int notes, int users) {
    const RawDatabase db(path, kRawCreate);
    execOrDie(db, "BEGIN");
    insertNotes(db, notes, users);
    execOrDie(db, "COMMIT");
}

// A new database as the setup makes it, with the users, groups and notes.
QString officeFile(int users, int notes) {
    static std::map<int, QString> made;
    QString& path = made[users];
    if (!path.isEmpty())
        return path;
    path = benchScratch().filePath(QStringLiteral("office-%1.dat").arg(users));
    newOfficeFile(path, users, kGroups);
    addNotes(path, notes, users);
    return path;
}

QString benchFile() {
    return officeFile(kUsers, kNotes);
}

// The running program's answers: the real login, the main window's connection and timer.
class BenchProgram : public ProgramControl {
public:
    void terminateDBConnection() override { ::terminateDBConnection(); }
    bool loginDefaultUser() override { return ::loginDefaultUser(); }
    void calcRefresh() override { CalcRefresh(); }
};

// Online as the user on the file with the main window up and the standard view in it, as the program opens them.
frmMain& connectedWindow(const QString& file = benchFile(), int user = kCurrentUser) {
    static frmMain* window = nullptr;
    if (window && gobjMyPreferences.strDbLocation == file && gcnDatabase.isOpen())
        return *window;
    static FileUserValueStore store(benchScratch().filePath(QStringLiteral("uservalues.json")));
    static BenchProgram program;
    static StatusBoardWindows board([] { return window ? window->mdiArea() : nullptr; },
                                    [] { return static_cast<QMenu*>(nullptr); });
    setUserValueStore(&store);
    setProgramControl(&program);
    setStatusBoard(&board);
    setStatusBoardHost(&board);
    setProgramFolder(benchScratch().path());
    loadRegistryPreferences(); // the client version among them
    terminateDBConnection();
    gobjMyPreferences.strDbLocation = file;
    gobjMyPreferences.strIniPath = benchScratch().filePath(QStringLiteral("Brevantix.ini"));
    gobjMyPreferences.lngUserID = user;
    gobjMyPreferences.strDefaultUser = QStringLiteral("First%1 Last%1").arg(user);
    gobjMyPreferences.lngDataRefreshNumber = 1;
    gobjMyPreferences.intDataRefreshFactor = 2;
    if (!window) {
        window = new frmMain;
        setMainWindowShell(window);
        window->show();
    }
    if (!establishDBConnection())
        qFatal("not connected: %s", qPrintable(static_cast<BoxRecorder&>(boxService()).texts().join(' ')));
    return *window;
}

// The statements of one pass, as the program gives them to the engine.
const QStringList& passQueries() {
    static const QStringList queries = {
        QStringLiteral("SELECT * FROM G"),
        QStringLiteral("SELECT N.G2 , E.* , N.G3 FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)"),
        QStringLiteral("SELECT * FROM A"),
        QStringLiteral("SELECT * FROM N WHERE N8 = %1").arg(kCurrentUser),
        QStringLiteral("SELECT * FROM P WHERE P13 = %1").arg(kCurrentUser),
        QStringLiteral("SELECT * FROM V WHERE V11 = %1").arg(kCurrentUser),
    };
    return queries;
}

void BM_RefreshPass(benchmark::State& state) {
    connectedWindow();
    for (auto _ : state)
        formRefreshAll(false);
    state.counters["notes"] = grsNotes.recordCount();
    state.counters["memberships"] = grsUsersByGroup.recordCount();
}

void BM_RefreshPassQueriesRaw(benchmark::State& state) {
    const RawDatabase db(benchFile());
    QList<QByteArray> statements;
    for (const QString& query : passQueries())
        statements << jetsql::translate(query).sql.toUtf8();
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QByteArray& sql : statements)
            rows += readRawRows(db, sql);
        state.counters["rows"] = double(rows);
    }
}

// The refresh timer's tick that runs a pass, after a pass that read everything.
void BM_IdleTimedPass(benchmark::State& state) {
    connectedWindow(officeFile(int(state.range(0)), kIdleNotes), kIdleUser);
    formRefreshAll(false);
    for (auto _ : state) {
        glngRefreshTick = glngRefreshTickLimit;
        tmrRefreshData_Timer();
    }
    state.counters["memberships"] = grsUsersByGroup.recordCount();
}

// Asking the engine whether the file changed, as a client would on its own connection.
void BM_DataVersionRaw(benchmark::State& state) {
    const RawDatabase db(officeFile(int(state.range(0)), kIdleNotes), SQLITE_OPEN_READWRITE);
    for (auto _ : state) {
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(db, "PRAGMA data_version", -1, &stmt, nullptr);
        sqlite3_step(stmt);
        benchmark::DoNotOptimize(sqlite3_column_int64(stmt, 0));
        sqlite3_finalize(stmt);
    }
}

BENCHMARK(BM_RefreshPassQueriesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataVersionRaw)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_IdleTimedPass)->Arg(50)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { terminateDBConnection(); });
}
