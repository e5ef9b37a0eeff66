/*
 * Builds the VacationTest world: a fresh database from the shared schema, three people in group 1,
 * an approval group holding Bob, and the vacation settings. Global recordsets are then loaded and
 * Ann is logged in. Tests then add requests and schedule entries straight to tables V and W and
 * read rows back through rows(), count() and statusOf(). rows() decodes each column through its
 * dictionary field, or passes it through raw if the field is not found.
 */
#include "vacationfixture.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "dictionary/tables.h"
#include "posting/insertstatement.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/dictionaryfixture.h"

namespace {

// Group 1 is taken to exist in the new schema. addPerson adds every person to it.
constexpr qint32 kAllGroupID = 1; // the seeded group "All"

// Takes the largest id in the column as that of the last insert. Returns -99 if the query fails,
// returns no row, or yields no number.
qint32 newestID(const QString& table, const QString& column) {
    const Recordset rs = querySQL(QString("SELECT Max(%1) AS Id FROM %2").arg(column, table));
    return rs.isOpen() && !rs.eof() ? rs.field("Id").toInt32().value_or(-99) : -99;
}

// admin is the level stored for the employee (2 for Ann, 0 for the others).
qint32 addPerson(const QString& first, const QString& last, qint32 admin) {
    EXPECT_TRUE(addEmployee(first, "", last, "", "", admin, 0, ""));
    const qint32 id = newestID("E", "E3");
    EXPECT_TRUE(addGroupMember(id, kAllGroupID));
    return id;
}

// Only these columns are decoded by rows(). A nullptr result sends a column through as raw text.
const classTableFields* fieldNamed(const QString& code) {
    for (const classTableFields* f :
         {&fieldV1,  &fieldV2,  &fieldV3, &fieldV4, &fieldV5, &fieldV6, &fieldV7, &fieldV8, &fieldV9,
          &fieldV10, &fieldV11, &fieldW1, &fieldW2, &fieldW3, &fieldW4, &fieldW5, &fieldW7, &fieldW8,
          &fieldW10, &fieldN1,  &fieldN2, &fieldN4, &fieldN5, &fieldN6, &fieldN8, &fieldE13})
        if (f->strName == code)
            return f;
    return nullptr;
}

} // namespace

// Order matters: the dictionary is built before the schema is created, and the connection is made
// before any row is added. The settings are made before setGlobalRecordsets loads the recordsets.
// become() runs last, and messages are cleared so that setup raises none.
void VacationTest::SetUp() {
    buildDictionaryOnce();
    ASSERT_TRUE(db.create(sharedTablesSchema()));
    ASSERT_TRUE(connectSharedDatabase(db.path));
    ann = addPerson("Ann", "Lee", 2);
    bob = addPerson("Bob", "Ray", 0);
    cy = addPerson("Cy", "Fox", 0);
    ASSERT_TRUE(addGroup("Approvers", 0));
    approvers = newestID("G", "G1");
    ASSERT_TRUE(addGroupMember(bob, approvers));
    gobjDBAdmin.mbEnableVacationSystem = true;
    gobjDBAdmin.mbVacationApprovalRequired = true;
    gobjDBAdmin.lngVacationApprovalGroup = approvers;
    gobjDBAdmin.mbAutoUpdateVacation = false;
    gobjDBAdmin.strNonWorkdays = "17";
    setNameSortField(true);
    setGlobalRecordsets();
    become(ann, 2);
    boxes.clear();
}

void VacationTest::TearDown() {
    disconnectSharedDatabase();
}

// Besides the id and level, this sets the default user from the stored name and reloads the
// message recordsets for that user.
void VacationTest::become(qint32 lngUserID, qint32 intAdmin) {
    gobjMyPreferences.lngUserID = lngUserID;
    gobjMyPreferences.intAdmin = intAdmin;
    gobjMyPreferences.strDefaultUser = getUserName(lngUserID);
    setGlobalRecordsetsMessages();
}

// The sent date and time are fixed. The message and memo are written with the recipient's id as
// their code, and rows() needs the same id to read them back.
qint32 VacationTest::addRequest(qint32 from, qint32 to, const QString& dateFrom, const QString& dateTo,
                                const QString& message, qint32 setMemo, const QString& memo) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableV)
            .number(fieldV2, from)
            .number(fieldV11, to)
            .text(fieldV9, "09:15:00 AM")
            .text(fieldV1, "05/01/2024")
            .text(fieldV8, dateFrom)
            .text(fieldV10, dateTo)
            .text(fieldV5, message, to)
            .number(fieldV7, setMemo)
            .number(fieldV6, 0)
            .text(fieldV4, memo, to);
    }));
    // Requeried so that windows reading the global recordset see the new request.
    grsVacationRequests.requery();
    return newestID("V", "V3");
}

qint32 VacationTest::addEntry(qint32 user, const QString& from, const QString& to, qint32 setMemo, const QString& memo,
                              qint32 applied) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableW)
            .text(fieldW1, from)
            .text(fieldW5, to)
            .number(fieldW7, user)
            .number(fieldW10, ann)
            .number(fieldW4, setMemo)
            .text(fieldW3, memo)
            .number(fieldW8, applied)
            .text(fieldW9, "05/01/2024 09:00:00 AM");
    }));
    grsVacationSchedules.requery();
    return newestID("W", "W2");
}

// A negative lngCode decodes with no code. For example, "SELECT W1, W5 FROM W" over one entry
// gives {"06/03/2024|06/07/2024"}. An unopened query gives an empty list.
QStringList VacationTest::rows(const QString& sql, qint32 lngCode) const {
    QStringList found;
    Recordset rs = querySQL(sql);
    for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
        QStringList values;
        for (qint32 i = 0; i < rs.fieldCount(); ++i) {
            const classTableFields* field = fieldNamed(rs.fieldName(i));
            values << (field ? decodeFromDB(rs.field(i), field->lngID, std::nullopt, std::nullopt,
                                            lngCode >= 0 ? std::optional<qint32>(lngCode) : std::nullopt)
                                   .toString()
                             : rs.field(i).toString());
        }
        found << values.join('|');
    }
    return found;
}

// Returns -1 if the query fails, so a count of 0 always means an empty table.
qint32 VacationTest::count(const QString& table) const {
    const Recordset rs = querySQL("SELECT Count(*) AS N FROM " + table);
    return rs.isOpen() && !rs.eof() ? rs.field("N").toInt32().value_or(-1) : -1;
}

// Returns the first row's E13, or an empty string if no employee has that id.
QString VacationTest::statusOf(qint32 user) const {
    return rows(QString("SELECT E13 FROM E WHERE E3 = %1").arg(user)).value(0);
}
