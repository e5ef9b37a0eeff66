/*
 * Builds the database for bulletin tests: the shared tables, with table B created from its field
 * definitions, three users, two groups of the same name, the board's settings, and Ann as the
 * current user. Every new id is read back as the highest value of its key column, so each row must
 * be added alone and read back before the next. Posts are inserted through an insert statement
 * built on table B's fields, and stored and postCount then read them back with direct queries.
 */
#include "bulletinfixture.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/schema.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "posting/insertstatement.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/dictionaryfixture.h"

namespace {

constexpr qint32 kAllGroup = 1; // the seeded group "All"

// -99 when the query fails, finds no row, or the maximum gives no integer, as on an empty table.
qint32 lastID(const QString& table, const QString& column) {
    const Recordset rs = querySQL(QString("SELECT Max(%1) AS Id FROM %2").arg(column, table));
    return rs.isOpen() && !rs.eof() ? rs.field("Id").toInt32().value_or(-99) : -99;
}

// Failures are only expected, so a test goes on, possibly with -99 as the id.
qint32 addUser(const QString& first, const QString& last, qint32 admin) {
    EXPECT_TRUE(addEmployee(first, "", last, "", "", admin, 0, ""));
    const qint32 id = lastID("E", "E3");
    EXPECT_TRUE(addGroupMember(id, kAllGroup));
    return id;
}

qint32 addGroupOf(const QString& name, qint32 owner, const QList<qint32>& members) {
    EXPECT_TRUE(addGroup(name, owner));
    const qint32 id = lastID("G", "G1");
    for (qint32 member : members)
        EXPECT_TRUE(addGroupMember(member, id));
    return id;
}

// The tables behind the shared recordsets, table B with its real column types.
QStringList schema() {
    // B's statement from the shared schema is dropped and rebuilt from the listed fields with
    // these types, B1 as the identity.
    QStringList statements = sharedTablesSchema();
    statements.removeIf([](const QString& statement) { return statement.startsWith("CREATE TABLE B "); });
    QStringList columns;
    for (const auto& [field, type] : {std::pair{&fieldB1, ColumnType::Identity},
                                      {&fieldB2, ColumnType::Int},
                                      {&fieldB3, ColumnType::Int},
                                      {&fieldB4, ColumnType::Text},
                                      {&fieldB5, ColumnType::Text},
                                      {&fieldB6, ColumnType::Text},
                                      {&fieldB7, ColumnType::Memo},
                                      {&fieldB8, ColumnType::Text}})
        columns << columnDefinition(*field, type);
    return statements << "CREATE TABLE B (" + columns.join(", ") + ")";
}

} // namespace

void BulletinTest::SetUp() {
    buildDictionaryOnce();
    ASSERT_TRUE(db.create(schema()));
    ASSERT_TRUE(connectSharedDatabase(db.path));
    // Administrator levels: Ann 2, Bob 1, Cy 0.
    ann = addUser("Ann", "Lee", 2);
    bob = addUser("Bob", "Ray", 1);
    cy = addUser("Cy", "Fox", 0);
    sales = addGroupOf("Sales", 0, {bob, ann});
    // Same name as the global group, but owned by Cy rather than 0.
    cysOwn = addGroupOf("Sales", cy, {cy});
    gobjDBAdmin.mbBBS = true;
    gobjDBAdmin.intBBSPermissions = 1;
    gobjDBAdmin.lngBBSScroll = 15;
    gobjMyPreferences.mbColorCodeMessage = true;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
    setGlobalRecordsets();
    become(ann, 2);
    // Cleared so boxes recorded during set-up are not counted by a test.
    boxes.clear();
}

void BulletinTest::TearDown() {
    disconnectSharedDatabase();
}

void BulletinTest::become(qint32 lngUserID, qint32 intAdmin) {
    gobjMyPreferences.lngUserID = lngUserID;
    gobjMyPreferences.intAdmin = intAdmin;
    // Any id that is neither Ann's nor Bob's gets Cy's name.
    gobjMyPreferences.strDefaultUser = lngUserID == ann ? "Lee, Ann" : lngUserID == bob ? "Ray, Bob" : "Fox, Cy";
}

qint32 BulletinTest::addPost(qint32 creator, qint32 group, const QString& from, const QString& until,
                             const QString& subject, const QString& message, const QString& created) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableB)
            .number(fieldB2, creator)
            .text(fieldB4, created)
            .text(fieldB5, from)
            .text(fieldB6, until)
            .number(fieldB3, group)
            .text(fieldB8, subject)
            .text(fieldB7, message);
    }));
    // The new post's id is the highest B1 after the insert.
    return lastID("B", "B1");
}

QString BulletinTest::day(int offset) {
    // Today is day(0), "05/06/2024"; day(-7) gives "04/29/2024".
    return QDate(2024, 5, 6).addDays(offset).toString("MM/dd/yyyy");
}

QString BulletinTest::stored(qint32 post, const char* column) const {
    const Recordset rs = querySQL(QString("SELECT %1 FROM B WHERE B1 = %2").arg(column).arg(post));
    if (!rs.isOpen() || rs.eof())
        return "<none>";
    const classTableFields* field = nullptr;
    // B1 is not listed, so stored(post, "B1") finds no field and returns an empty string.
    for (const classTableFields* f : {&fieldB2, &fieldB3, &fieldB4, &fieldB5, &fieldB6, &fieldB7, &fieldB8})
        if (f->strName == QLatin1String(column))
            field = f;
    return field ? decodeFromDB(rs.field(column), field->lngID).toString() : QString();
}

qint32 BulletinTest::postCount() const {
    const Recordset rs = querySQL("SELECT Count(*) AS N FROM B");
    // -1 when the count cannot be read.
    return rs.isOpen() && !rs.eof() ? rs.field("N").toInt32().value_or(-1) : -1;
}
