/*
 * Implements the SharedDatabaseTest fixture. SetUp builds a temporary database from the shared
 * tables' schema, turns debug mode on with a sink that collects each traced statement without its
 * time stamp, and connects the shared database to that file. The helpers add rows through the same
 * procedures and runners the tests check, so their statements also land in the trace that
 * takeStatements returns and clears. TearDown disconnects and puts back every global that the
 * fixture changed.
 */
#include "shareddatabase.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/environment.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "support/dictionaryfixture.h"
#include "util/debuglog.h"

#include <QRegularExpression>

namespace {

// The tables of the shared recordsets.
QStringList schema() {
    return sharedTablesSchema();
}

// Codes a text for the field the way stored values are coded, passing code as the last argument
// when given, and wraps the result in double quotes for the SQL.
QString coded(const classTableFields& field, const QString& value, std::optional<qint32> code = std::nullopt) {
    return '"' + encodeForDB(Variant(value), field.lngID, std::nullopt, std::nullopt, code).toString() + '"';
}

} // namespace

void SharedDatabaseTest::SetUp() {
    buildDictionaryOnce();
    setBoxService(&boxes);
    setClock(&clock);
    ASSERT_TRUE(db.create(schema()));
    setProgramFolder(db.dir.path());
    // Debug must be on for statements to reach the sink.
    gobjMyPreferences.mbEnableDebug = true;
    setDebugSink(
        [this](const QString& entry) { traced << entry.section(QRegularExpression("^\\S+ \\S+ [AP]M: "), 1); });
    ASSERT_TRUE(connectSharedDatabase(db.path));
}

void SharedDatabaseTest::TearDown() {
    disconnectSharedDatabase();
    // Back to the state at program start: closed and without columns.
    for (Recordset* rs : {&grsAdmin, &grsGroupNames, &grsUsersByGroup, &grsNotes, &grsPhoneMessages,
                          &grsVacationRequests, &grsVacationSchedules, &grsHolidays, &grsBulletinBoard}) {
        // The recordsets are globals, so each is closed and stripped of its columns, leaving
        // nothing of this test's tables for the next one.
        rs->close();
        while (rs->fieldCount() > 0)
            rs->deleteField(0);
    }
    setDebugSink({});
    gobjMyPreferences = classMyPreferences();
    gobjDBAdmin = classDBAdmin();
    gstrNameSortField.clear();
    setProgramFolder(QString());
    setClock(nullptr);
    setBoxService(nullptr);
}

qint32 SharedDatabaseTest::addUser(const QString& first, const QString& last, bool inAll) {
    EXPECT_TRUE(addEmployee(first, "", last, "", "", 0, 0, ""));
    // The new user's ID is taken as the highest E3.
    const qint32 id = lastID("E", "E3");
    if (inAll) {
        EXPECT_TRUE(addGroupMember(id, kAll));
    }
    return id;
}

qint32 SharedDatabaseTest::addGroupOwnedBy(const QString& name, qint32 owner) {
    EXPECT_TRUE(addGroup(name, owner));
    return lastID("G", "G1");
}

qint32 SharedDatabaseTest::addNote(qint32 to, const QString& message) {
    // The note is coded with its recipient as the code.
    EXPECT_TRUE(executeSQL(QString("INSERT INTO N (N4, N8) VALUES (%1, %2)").arg(coded(fieldN4, message, to)).arg(to)));
    return lastID("N", "N3");
}

qint32 SharedDatabaseTest::addHoliday(const QString& name, const QString& from, const QString& to) {
    EXPECT_TRUE(executeSQL(QString("INSERT INTO H (H1, H3, H4) VALUES (%1, %2, %3)")
                               .arg(coded(fieldH1, from), coded(fieldH3, name), coded(fieldH4, to))));
    return lastID("H", "H2");
}

void SharedDatabaseTest::setUserColumn(qint32 id, const QString& column, const QString& value) {
    const classTableFields* field = nullptr;
    for (const classTableFields* f : {&fieldE1, &fieldE4, &fieldE11, &fieldE13, &fieldE25})
        if (f->strName == column)
            field = f;
    ASSERT_TRUE(field);
    // Values of a field whose type is 3 go in as written; all others are coded and quoted.
    const QString stored = field->intType == 3 ? value : coded(*field, value);
    ASSERT_TRUE(executeSQL(QString("UPDATE E SET %1 = %2 WHERE E3 = %3").arg(column, stored, QString::number(id))));
}

void SharedDatabaseTest::requery() {
    setGlobalRecordsets();
    setGlobalRecordsetsMessages();
}

qint32 SharedDatabaseTest::lastID(const QString& table, const QString& column) {
    const Recordset rs = querySQL(QString("SELECT Max(%1) AS Id FROM %2").arg(column, table));
    // The result is -99 when the query fails, the table is empty, or Max gives no number.
    return rs.isOpen() && !rs.eof() ? rs.field("Id").toInt32().value_or(-99) : -99;
}

QStringList SharedDatabaseTest::takeStatements() {
    return std::exchange(traced, {});
}
