// One whole refresh pass of the main window (the shared recordsets requeried, the settings loaded with the login,
// the windows refreshed, the counts and the icon redone) beside the same queries stepped through with the engine's
// own interface. Runs on a generated file: 500 users in 20 groups besides "All", 100,000 notes, the current
// user's share of them about 200.

#include "rawquery.h"
#include "windowbench.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/initDataDictionary.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/refreshcycle.h"
#include "mainwindow/refreshpass.h"
#include "shell/widgets/frmMain.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/jetsql.h"
#include "platform/userstore.h"
#include "session/classMyPreferences.h"
#include "setup/newdatabase.h"
#include "startup/registryvalues.h"
#include "startup/startupports.h"
#include "startup/widgets/currentuser.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <sqlite3.h>

namespace {

constexpr int kUsers = 500;
constexpr int kGroups = 20;
constexpr int kNotes = 100000;
constexpr int kCurrentUser = 250;

void addNotes(const QString& path) {
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    execOrDie(db, "BEGIN");
    insertNotes(db, kNotes, kUsers);
    execOrDie(db, "COMMIT");
    sqlite3_close(db);
}

// A new database as the setup makes it, with the users, groups and notes.
QString benchFile() {
    static QString path;
    if (!path.isEmpty())
        return path;
    path = benchScratch().filePath(QStringLiteral("office.dat"));
    newOfficeFile(path, kUsers, kGroups);
    addNotes(path);
    return path;
}

// The running program's answers: the real login, the main window's connection and timer.
class BenchProgram : public ProgramControl {
public:
    void terminateDBConnection() override { ::terminateDBConnection(); }
    bool loginDefaultUser() override { return ::loginDefaultUser(); }
    void calcRefresh() override { CalcRefresh(); }
};

// Online as user 250 with the main window up, once.
frmMain& connectedWindow() {
    static frmMain* window = nullptr;
    if (window)
        return *window;
    static FileUserValueStore store(benchScratch().filePath(QStringLiteral("uservalues.json")));
    static BenchProgram program;
    setUserValueStore(&store);
    setProgramControl(&program);
    setProgramFolder(benchScratch().path());
    loadRegistryPreferences(); // the client version among them
    gobjMyPreferences.strDbLocation = benchFile();
    gobjMyPreferences.strIniPath = benchScratch().filePath(QStringLiteral("Brevantix.ini"));
    gobjMyPreferences.lngUserID = kCurrentUser;
    gobjMyPreferences.strDefaultUser = QStringLiteral("First%1 Last%1").arg(kCurrentUser);
    gobjMyPreferences.lngDataRefreshNumber = 1;
    gobjMyPreferences.intDataRefreshFactor = 2;
    window = new frmMain;
    setMainWindowShell(window);
    window->show();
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
    sqlite3* db = nullptr;
    sqlite3_open_v2(benchFile().toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    QList<QByteArray> statements;
    for (const QString& query : passQueries())
        statements << jetsql::translate(query).sql.toUtf8();
    for (auto _ : state) {
        qint64 rows = 0;
        for (const QByteArray& sql : statements)
            rows += readRawRows(db, sql);
        state.counters["rows"] = double(rows);
    }
    sqlite3_close(db);
}

BENCHMARK(BM_RefreshPassQueriesRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RefreshPass)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return runWindowBenchmarks(argc, argv, [] { terminateDBConnection(); });
}
