/*
 * Builds the VacmgrTest world: four users (two of them named Cy Fox), a global "Sales" group, Cy's
 * own group also named "Sales", and Ann's group "Mine". Approval is off and weekends are grayed.
 * Tests insert entries and holidays directly. They read one decoded column back with storedW or
 * storedH, and rows per table with count().
 */
#include "vacmgrfixture.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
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

// Max of the id column as the last insert's id. Returns -99 on a failed or empty query.
qint32 vacmgrLastID(const QString& table, const QString& column) {
    const Recordset rs = querySQL(QString("SELECT Max(%1) AS Id FROM %2").arg(column, table));
    return rs.isOpen() && !rs.eof() ? rs.field("Id").toInt32().value_or(-99) : -99;
}

qint32 vacmgrAddUser(const QString& first, const QString& last, qint32 admin) {
    EXPECT_TRUE(addEmployee(first, "", last, "", "", admin, 0, ""));
    const qint32 id = vacmgrLastID("E", "E3");
    // Group 1 is the seeded "All".
    EXPECT_TRUE(addGroupMember(id, 1));
    return id;
}

// The group is made by addGroup; the id taken for it is the highest G1. Each listed member is then
// added. Owner 0 makes a global group, and an owner id makes that user's own group.
qint32 vacmgrAddGroup(const QString& name, qint32 owner, const QList<qint32>& members) {
    EXPECT_TRUE(addGroup(name, owner));
    const qint32 id = vacmgrLastID("G", "G1");
    for (qint32 member : members)
        EXPECT_TRUE(addGroupMember(member, id));
    return id;
}

QString vacmgrStored(const char* table, const char* key, qint32 id, const char* column,
                     std::initializer_list<const classTableFields*> fields) {
    const Recordset rs = querySQL(QString("SELECT %1 FROM %2 WHERE %3 = %4").arg(column, table, key).arg(id));
    if (!rs.isOpen() || rs.eof())
        return "<none>";
    for (const classTableFields* f : fields)
        if (f->strName == QLatin1String(column))
            return decodeFromDB(rs.field(column), f->lngID).toString();
    return QString();
}

} // namespace

// Bob gets level 1 and the two Cy Fox users level 0. The groups are made in this order so that
// each new one is the highest G1 when its id is read.
void VacmgrTest::SetUp() {
    buildDictionaryOnce();
    ASSERT_TRUE(db.create(sharedTablesSchema()));
    ASSERT_TRUE(connectSharedDatabase(db.path));
    ann = vacmgrAddUser("Ann", "Lee", 2);
    bob = vacmgrAddUser("Bob", "Ray", 1);
    cy = vacmgrAddUser("Cy", "Fox", 0);
    cy2 = vacmgrAddUser("Cy", "Fox", 0);
    sales = vacmgrAddGroup("Sales", 0, {bob, ann});
    cysOwn = vacmgrAddGroup("Sales", cy, {cy});
    annsOwn = vacmgrAddGroup("Mine", ann, {cy});
    gobjDBAdmin.mbEnableVacationSystem = true;
    gobjDBAdmin.mbVacationApprovalRequired = false;
    gobjDBAdmin.mbAutoUpdateVacation = false;
    gobjDBAdmin.mbGrayWeekends = true;
    gobjDBAdmin.strNonWorkdays = "17";
    gobjMyPreferences.mbColorCodeMessage = true;
    gobjMyPreferences.mbColorCodeVC = true;
    gobjMyPreferences.intMaxNamesPerScreenVC = 25;
    setNameSortField(true);
    setGlobalRecordsets();
    become(ann, 2);
    boxes.clear();
}

void VacmgrTest::TearDown() {
    disconnectSharedDatabase();
}

// The default user name is picked by id: anything other than ann or bob, cy2 included, becomes
// "Fox, Cy". Unlike VacationTest::become, no recordsets are reloaded.
void VacmgrTest::become(qint32 lngUserID, qint32 intAdmin) {
    gobjMyPreferences.lngUserID = lngUserID;
    gobjMyPreferences.intAdmin = intAdmin;
    gobjMyPreferences.strDefaultUser = lngUserID == ann ? "Lee, Ann" : lngUserID == bob ? "Ray, Bob" : "Fox, Cy";
}

// approver is stored as W10. The memo is empty, W4 and W8 are 0, and the W9 stamp is fixed.
qint32 VacmgrTest::addEntry(qint32 user, const QString& from, const QString& to, qint32 approver) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableW)
            .text(fieldW5, to)
            .text(fieldW1, from)
            .number(fieldW7, user)
            .number(fieldW10, approver)
            .number(fieldW4, 0)
            .text(fieldW9, "01/01/2025 09:00:00 AM")
            .number(fieldW8, 0)
            .text(fieldW3, "");
    }));
    return vacmgrLastID("W", "W2");
}

// Returns the highest H2, taken as the new holiday's id.
qint32 VacmgrTest::addStoredHoliday(const QString& name, const QString& from, const QString& to) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableH)
            .text(fieldH4, to)
            .text(fieldH5, "01/01/2025 09:00:00 AM")
            .text(fieldH1, from)
            .text(fieldH3, name);
    }));
    return vacmgrLastID("H", "H2");
}

// Only W1, W5, W7 and W10 can be read back through storedW; any other column gives an empty
// string.
QString VacmgrTest::storedW(qint32 id, const char* column) const {
    return vacmgrStored("W", "W2", id, column, {&fieldW1, &fieldW5, &fieldW7, &fieldW10});
}

// Only H1, H3 and H4 are decoded. The tests read the dates H1 and H4 through here.
QString VacmgrTest::storedH(qint32 id, const char* column) const {
    return vacmgrStored("H", "H2", id, column, {&fieldH1, &fieldH3, &fieldH4});
}

// Returns -1 if the query fails or returns no row.
qint32 VacmgrTest::count(const char* table) const {
    const Recordset rs = querySQL(QString("SELECT Count(*) AS N FROM %1").arg(table));
    return rs.isOpen() && !rs.eof() ? rs.field("N").toInt32().value_or(-1) : -1;
}
