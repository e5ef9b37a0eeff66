// One workstation of the load run, without a window:
//   brevantix_loadclient create DATABASE USERS      a new database with USERS full administrators, "Load UserNN"
//   brevantix_loadclient count DATABASE             "count A=1 E=16 ... integrity=ok"
//   brevantix_loadclient run DATABASE USER SEED MIX INTERVAL_MS SECONDS
// "run" signs in as user USER on the database through this workstation's profile (its program folder is the
// current folder; HOME and BREVANTIX_LOCAL_IP are the workstation's own), runs the test module with the seed, the
// ticked actions MIX ("all" or indexes joined by ","), one action every INTERVAL_MS for SECONDS, then prints
// "figures key=value ..." and exits 0. What it counts: actions done, skipped and failed, ticks left idle, boxes
// shown and those that said the database was locked, datagrams sent, heard and addressed to it, and, per table,
// the rows its connection inserted less those it deleted, as the engine committed them.
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "diagnostics/testactions.h"
#include "diagnostics/testmodule.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/tables.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/mainnotifications.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/programjobs.h"
#include "net/notificationsocket.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/random.h"
#include "platform/udpsocket.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "setup/newdatabase.h"
#include "startup/profile.h"
#include "startup/registryvalues.h"
#include "startup/startupports.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMap>
#include <QTimer>
#include <cstdio>
#include <sqlite3.h>

namespace {

void say(const QString& line) {
    std::fputs((line + QLatin1Char('\n')).toUtf8().constData(), stdout);
    std::fflush(stdout);
}

const QStringList kTables{"A", "E", "M", "G", "H", "L", "N", "O", "P", "V", "W", "R", "C", "B"};

QString userName(int n) {
    return QStringLiteral("Load User%1").arg(n, 2, 10, QLatin1Char('0'));
}

// Every box is answered with its default and counted: questions (such as the offer of new messages) apart from
// the boxes that report a failure, and of these the engine's "database is locked".
class CountingBoxes : public BoxRecorder {
public:
    qint64 questions = 0;
    qint64 shown = 0;
    qint64 locked = 0;
    QStringList firstTexts;
    BoxResult message(const BoxRequest& request) override {
        if (request.buttons != BoxButtons::OK) {
            ++questions;
            return buttonResult(request.buttons, request.defaultButton);
        }
        ++shown;
        if (request.text.contains(QLatin1String("locked")))
            ++locked;
        if (firstTexts.size() < 5)
            firstTexts << QString(request.text).replace(u'\n', u' ');
        return buttonResult(request.buttons, request.defaultButton);
    }
};

// Opening a received message without its window: it is read, so it is marked read.
class ReadingOpeners : public ReceivedMessages {
public:
    qint64 opened = 0;
    void openNote(qint32 id) override { markRead("N", "N5", "N3", id); }
    void openPM(qint32 id) override { markRead("P", "P20", "P16", id); }
    void openVR(qint32 id) override { markRead("V", "V6", "V3", id); }

private:
    void markRead(const char* table, const char* flag, const char* key, qint32 id) {
        ++opened;
        executeSQL(QStringLiteral("UPDATE %1 SET %2 = 1 WHERE %3 = %4")
                       .arg(QLatin1String(table), QLatin1String(flag), QLatin1String(key))
                       .arg(id));
    }
};

// Rows inserted less rows deleted per table, as this connection's transactions committed them.
class Ledger {
public:
    void watch(sqlite3* handle) {
        if (handle == m_handle || !handle)
            return;
        m_handle = handle;
        m_pending.clear();
        sqlite3_update_hook(handle, &Ledger::onUpdate, this);
        sqlite3_commit_hook(handle, &Ledger::onCommit, this);
        sqlite3_rollback_hook(handle, &Ledger::onRollback, this);
    }
    QString text() const {
        QStringList parts;
        for (const QString& table : kTables)
            parts << table + u':' + QString::number(m_committed.value(table));
        return parts.join(u',');
    }

private:
    static void onUpdate(void* self, int op, const char*, const char* table, sqlite3_int64) {
        auto* ledger = static_cast<Ledger*>(self);
        const QString name = QString::fromUtf8(table);
        if (op == SQLITE_INSERT)
            ++ledger->m_pending[name];
        else if (op == SQLITE_DELETE)
            --ledger->m_pending[name];
    }
    static int onCommit(void* self) {
        auto* ledger = static_cast<Ledger*>(self);
        for (auto it = ledger->m_pending.cbegin(); it != ledger->m_pending.cend(); ++it)
            ledger->m_committed[it.key()] += it.value();
        ledger->m_pending.clear();
        return 0;
    }
    static void onRollback(void* self) { static_cast<Ledger*>(self)->m_pending.clear(); }

    sqlite3* m_handle = nullptr;
    QMap<QString, qint64> m_pending;
    QMap<QString, qint64> m_committed;
};

// The sign-in of each settings load: the workstation's user, a full administrator without a password.
class LoadProgram : public ProgramControl {
public:
    qint32 user = 0;
    void terminateDBConnection() override { ::terminateDBConnection(); }
    bool loginDefaultUser() override {
        gobjMyPreferences.lngUserID = user;
        gobjMyPreferences.strDefaultUser = userName(user);
        gobjMyPreferences.intAdmin = 2;
        setGlobalRecordsetsMessages();
        return true;
    }
};

int create(const QString& path, int users) {
    NewDatabaseChoice choice;
    choice.strName = QStringLiteral("Load Run");
    if (!createNewDatabase(path, choice) || !connectSharedDatabase(path))
        return 3;
    // Every user is a member of "All", as the add-user wizard makes him.
    for (int n = 1; n <= users; ++n) {
        const qint32 id =
            insertEmployee(QStringLiteral("Load"), QString(), QStringLiteral("User%1").arg(n, 2, 10, QLatin1Char('0')),
                           QStringLiteral("L%1").arg(n), QString::number(100 + n), 2, 0, QString());
        if (id != n || !addGroupMember(id, 1))
            return 4;
    }
    disconnectSharedDatabase();
    say(QStringLiteral("created"));
    return 0;
}

int count(const QString& path) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return 3;
    sqlite3_busy_timeout(db, 30000);
    auto scalar = [db](const QString& sql) {
        sqlite3_stmt* st = nullptr;
        QString value = QStringLiteral("error");
        if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW)
            value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        sqlite3_finalize(st);
        return value;
    };
    QStringList parts;
    for (const QString& table : kTables)
        parts << table + u'=' + scalar(QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table));
    parts << QStringLiteral("integrity=") + scalar(QStringLiteral("PRAGMA integrity_check")).replace(u' ', u'_');
    sqlite3_close(db);
    say(QStringLiteral("count ") + parts.join(u' '));
    return 0;
}

int run(QCoreApplication& app, const QStringList& args) {
    const QString path = args[2];
    const qint32 user = args[3].toInt();
    const quint64 seed = args[4].toULongLong();
    const QString mix = args[5];
    const int intervalMs = args[6].toInt();
    const int seconds = args[7].toInt();

    QFile ini(programFile(QStringLiteral("Brevantix.ini")));
    if (!ini.open(QIODevice::WriteOnly))
        return 3;
    ini.write("[Main]\nDBLOCATION=" + path.toUtf8() + "\nDEFAULTUSER=" + userName(user).toUtf8() + "\nSPLASH=False\n");
    ini.close();
    CountingBoxes boxes;
    setBoxService(&boxes);
    ReadingOpeners openers;
    setReceivedMessages(&openers);
    LoadProgram program;
    program.user = user;
    setProgramControl(&program);
    InstalledProgramJobs jobs;
    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    installMainNotifications();
    if (!setRegLastUserID(user) || !loadProfile(true) || !establishDBConnection()) {
        say(QStringLiteral("figures error=connect boxes=") + boxes.firstTexts.join(u'|').replace(u' ', u'_'));
        return 4;
    }
    Ledger ledger;
    ledger.watch(gcnDatabase.handle());

    StandardTestActions actions;
    TestModule module(actions);
    if (mix == u"all")
        module.setAllTicked(true);
    else
        for (const QString& index : mix.split(u','))
            module.setTicked(index.toInt(), true);
    // Reconnects give the connection a new handle: the ledger follows it before each action.
    QObject::connect(&module.commandTimer(), &QTimer::timeout, &module, [&] { ledger.watch(gcnDatabase.handle()); });
    random_source::seed(seed);
    QElapsedTimer clock;
    clock.start();
    module.startWith(intervalMs, (seconds + 59) / 60);
    QTimer::singleShot(qint64(seconds) * 1000, &module, &TestModule::stop);
    QObject::connect(&module, &TestModule::stopped, &app, &QCoreApplication::quit);
    QCoreApplication::exec();
    const double elapsed = double(clock.elapsed()) / 1000.0;
    // Datagrams still on their way are heard before the count.
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 500)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);

    const TestCounts& counts = module.counts();
    const QString figures =
        QStringLiteral("figures user=%1 seconds=%2 done=%3 skipped=%4 failed=%5 idle=%6 boxes=%7 locked=%8 "
                       "sent=%9 heard=%10 addressed=%11 opened=%12 questions=%13 ledger=%14")
            .arg(user)
            .arg(elapsed, 0, 'f', 1)
            .arg(counts.total(counts.done))
            .arg(counts.total(counts.skipped))
            .arg(counts.total(counts.failed))
            .arg(counts.idleTicks)
            .arg(boxes.shown)
            .arg(boxes.locked)
            .arg(glngMessagesSent)
            .arg(glngNetworkMessages)
            .arg(glngMessagesReceived)
            .arg(openers.opened)
            .arg(boxes.questions)
            .arg(ledger.text());
    QStringList failedActions;
    for (int i = 0; i < kTestActionCount; ++i)
        if (counts.failed[size_t(i)] > 0)
            failedActions << QString::number(i) + u':' + QString::number(counts.failed[size_t(i)]);
    terminateDBConnection();
    uninstallMainNotifications();
    attachNotificationSocket(nullptr);
    setReceivedMessages(nullptr);
    setBoxService(nullptr);
    setProgramControl(nullptr);
    say(figures + QStringLiteral(" failedActions=") + failedActions.join(u',') + QStringLiteral(" firstBoxes=") +
        boxes.firstTexts.join(u'|').replace(u' ', u'_'));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Brevantix"));
    QCoreApplication::setOrganizationName(QStringLiteral("Varnel"));
    const QStringList args = app.arguments();
    const QString command = args.value(1);
    if (command == u"count" && args.size() == 3)
        return count(args[2]);
    // A workstation's files, the log's built-in place included, lie in the folder it runs in.
    if (command == u"run")
        setProgramFolder(QDir::currentPath());
    initDataDictionary();
    if (command == u"create" && args.size() == 4)
        return create(args[2], args[3].toInt());
    if (command == u"run" && args.size() == 8)
        return run(app, args);
    std::fputs("usage: brevantix_loadclient create DB USERS | count DB | run DB USER SEED MIX INTERVAL_MS SECONDS\n",
               stderr);
    return 2;
}
