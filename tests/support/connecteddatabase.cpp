/*
 * Gives each test a freshly built shared database and installs recorded boxes and a fixed clock.
 * It then connects the workstation to that database. Helpers add and sign in users, reopen the
 * shared recordsets and read the recorded trace. The trace is split into statements and other
 * lines, each read from a cursor of its own, so every entry is handed out once per kind. TearDown
 * disconnects before removing the clock and box service.
 */
#include "support/connecteddatabase.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/valuecoding.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/connection.h"
#include "session/classMyPreferences.h"

#include <QRegularExpression>

void ConnectedDatabase::SetUp() {
    // A failing ASSERT leaves SetUp here, before the services are installed or the database
    // connected.
    ASSERT_TRUE(db.build());
    setBoxService(&boxes);
    setClock(&clock);
    ASSERT_TRUE(connectSharedDatabase(db.path));
    // Drops what connecting traced, so a test's first take sees only its own work.
    takeStatements();
    takeTraceLines();
}

void ConnectedDatabase::TearDown() {
    disconnectSharedDatabase();
    setClock(nullptr);
    setBoxService(nullptr);
}

qint32 ConnectedDatabase::addUser(const QString& first, const QString& last, qint32 admin) {
    EXPECT_TRUE(addEmployee(first, "", last, "", "", admin, 0, ""));
    // The newest employee is taken as the largest E3; -1 when that cell is not a number.
    const qint32 id = gcnDatabase.query("SELECT MAX(E3) FROM E")->value(0, 0).toInt32().value_or(-1);
    EXPECT_TRUE(addGroupMember(id, 1));
    // Reopened so the new user shows in the shared recordsets, then the trace of adding is
    // discarded.
    requery();
    takeStatements();
    takeTraceLines();
    return id;
}

void ConnectedDatabase::logIn(qint32 id, const QString& name, qint32 admin) {
    gobjMyPreferences.lngUserID = id;
    gobjMyPreferences.strDefaultUser = name;
    gobjMyPreferences.intAdmin = admin;
    setGlobalRecordsetsMessages();
}

void ConnectedDatabase::requery() {
    setGlobalRecordsets();
    setGlobalRecordsetsMessages();
}

void ConnectedDatabase::execute(const QStringList& statements) {
    for (const QString& statement : statements)
        ASSERT_NO_THROW(gcnDatabase.execute(statement)) << statement.toStdString();
}

// The column's descriptor is found by name so the value decodes as the program reads it; an
// unknown name decodes with id 0, and "<no row>" sets a missing user apart from an empty column.
QString ConnectedDatabase::userColumn(qint32 id, const QString& column) {
    const auto rows = gcnDatabase.query("SELECT " + column + " FROM E WHERE E3 = " + QString::number(id));
    if (rows->rowCount == 0)
        return "<no row>";
    const classTableFields* field = nullptr;
    for (qint32 n = 1; n <= FieldRegistry::kSlots && !field; ++n)
        if (const classTableFields* f = gobjFieldsByID.find(n); f && f->strName == column)
            field = f;
    return decodeFromDB(rows->value(0, 0), field ? field->lngID : 0).toString();
}

QStringList ConnectedDatabase::takeStatements() {
    return take(true, m_statementsSeen);
}

QStringList ConnectedDatabase::takeTraceLines() {
    return take(false, m_linesSeen);
}

// An entry counts as a statement when it starts with one of the four verbs and a space. The cursor
// moves past every entry, so each call returns only entries added since that kind's last take.
QStringList ConnectedDatabase::take(bool statements, qsizetype& seen) {
    static const QRegularExpression statement("^(UPDATE|INSERT|DELETE|SELECT) ");
    QStringList out;
    for (qsizetype i = seen; i < trace.texts.size(); ++i)
        if (statement.match(trace.texts[i]).hasMatch() == statements)
            out << trace.texts[i];
    seen = trace.texts.size();
    return out;
}
