/*
 * Tests the record procedures that add and delete employees, groups, memberships and messages in
 * the shared test database. Each test checks both the statements the procedure traces and the rows
 * it leaves behind. A test starts with takeStatements to drop whatever setup traced, calls the
 * procedure, then compares the traced statements and reads the tables through the rows helper.
 * Failure cases drop a table or close gcnDatabase so that a statement fails, then count the boxes
 * the runners show, one per refused statement.
 */
#include "shareddatabase.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "dictionary/fields.h"
#include "platform/connection.h"
#include "session/classMyPreferences.h"

#include <QRegularExpression>
#include <functional>

namespace {

class Records : public SharedDatabaseTest {
protected:
    // The rows of a query, each as its columns' texts joined by "|".
    QStringList rows(const QString& sql) {
        Recordset rs = querySQL(sql);
        QStringList out;
        // isOpen is checked first because eof on a recordset that never opened throws instead of
        // ending the loop, so a failed query yields an empty list.
        for (; rs.isOpen() && !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (qint32 i = 0; i < rs.fieldCount(); ++i)
                cells << rs.field(i).toString();
            out << cells.join('|');
        }
        return out;
    }
    qint32 count(const QString& table) { return rows("SELECT * FROM " + table).size(); }
};

TEST_F(Records, AddEmployeeWritesTheTwentyOneColumnsInTheirOrder) {
    takeStatements();
    // The arguments go in order to E7, E12, E10, E8, E5, E1 and E4, and the eighth is the e-mail
    // read back below; E6 and E9 are built from the first and third.
    ASSERT_TRUE(addEmployee("Ann", "", "Lee", "AL", "", 1, 0, ""));
    // E15 reads *** because the trace masks password values, while the rows below show it is
    // stored empty; the time stamp comes from the fixture's fixed clock.
    EXPECT_EQ(
        takeStatements(),
        QStringList("INSERT INTO E (E7, E12, E10, E6, E9, E8, E5, E1, E4, E15, E16, E17, E18, E11, E25, E19, E20, "
                    "E21, E22, E23, E24) VALUES (\"Ann\", \"\", \"Lee\", \"Ann Lee\", \"Lee, Ann\", \"AL\", \"\", "
                    "1, 0, \"***\", 0, \"\", \"03/04/2004 09:05:31 AM\", \"\", \"\", 1, 2, 5, 1, 4, \"\")"));
    // E19 to E23 are not arguments; the next test shows that E20 follows its field's current
    // default value.
    EXPECT_EQ(rows("SELECT E6, E9, E15, E19, E20, E21, E22, E23, E24 FROM E"),
              QStringList("Ann Lee|Lee, Ann||1|2|5|1|4|"));
}

TEST_F(Records, AddEmployeeTakesTheCurrentDefaultsOfTheAutoDeleteColumns) {
    const Variant saved = fieldE20.varDefaultValue;
    // The dictionary is built once for all tests, so the default is put back right after the call
    // and before any check, keeping later tests unaffected.
    fieldE20.varDefaultValue = Variant::fromInt32(7);
    EXPECT_TRUE(addEmployee("Ann", "", "Lee", "", "", 0, 0, ""));
    fieldE20.varDefaultValue = saved;
    EXPECT_EQ(rows("SELECT E20 FROM E"), QStringList("7"));
}

TEST_F(Records, AddEmployeeTrimsEachValueAndKeepsQuotesAndApostrophes) {
    ASSERT_TRUE(addEmployee("Bud \"B\"", "Q", "O'Neil ", " bo ", " 12 ", 0, 1, " b@x.org "));
    const qint32 id = lastID("E", "E3");
    // The new user joins the group kAll, and requery reloads the global recordsets before the
    // lookups below.
    ASSERT_TRUE(addGroupMember(id, kAll));
    requery();
    // The combined names are built before coding, so only their outer blanks go.
    EXPECT_EQ(getUserID("Bud \"B\" O'Neil"), id);
    // E9 joins the last name, a comma and blank, and the first name before trimming, so the last
    // name's trailing blank sits inside and stays; E6 ends with that blank and drops it.
    EXPECT_EQ(getUserID("O'Neil , Bud \"B\""), id);
    EXPECT_EQ(getUserEmailByID(id), "b@x.org");
    EXPECT_EQ(getUserPasswordEnabled("Bud \"B\" O'Neil"), 1);
    // The first name is stored with its double quotes coded rather than as typed, while the fourth
    // and fifth arguments come back trimmed.
    EXPECT_EQ(rows("SELECT E7, E8, E5 FROM E").value(0), QString("Bud \u00FF"
                                                                 "B\u00FF|bo|12"));
}

TEST_F(Records, AddGroupAndMemberStatements) {
    takeStatements();
    EXPECT_TRUE(addGroup("Sales", 0));
    EXPECT_TRUE(addGroup("Sales", 0)); // a second group of the same name
    EXPECT_TRUE(addGroupMember(12, 3));
    EXPECT_TRUE(addGroupMember(12, 3)); // no uniqueness
    EXPECT_EQ(takeStatements(),
              QStringList({"INSERT INTO G (G3, G4, G2) VALUES (0,\"03/04/2004 09:05:31 AM\", \"Sales\")",
                           "INSERT INTO G (G3, G4, G2) VALUES (0,\"03/04/2004 09:05:31 AM\", \"Sales\")",
                           "INSERT INTO M (M1, M2) VALUES (12, 3)", "INSERT INTO M (M1, M2) VALUES (12, 3)"}));
    // G1 starts at 2 because the schema seeds the All group as row 1, and both Sales rows are
    // kept.
    EXPECT_EQ(rows("SELECT G1, G2, G3 FROM G WHERE G2 = 'Sales'"), QStringList({"2|Sales|0", "3|Sales|0"}));
    EXPECT_EQ(count("M"), 2);
}

TEST_F(Records, DeleteEmployeeReferencesRemovesWhatTiesTheUserAndKeepsTheRest) {
    const qint32 ann = addUser("Ann", "Lee");
    const qint32 bob = addUser("Bob", "Ray");
    const qint32 local = addGroupOwnedBy("Ann's", ann);
    ASSERT_TRUE(addGroupMember(bob, local)); // another user's membership in the removed group stays
    addNote(ann, "to Ann");
    addNote(bob, "to Bob");
    const QString ids = QString::number(ann) + ", " + QString::number(bob);
    // Extra rows: an N row with N2 Ann and N8 Bob, a P row for Ann, V rows between Ann and Bob
    // both ways plus one of Bob with himself, and a W row for Ann.
    for (const QString& sql :
         {"INSERT INTO N (N2, N8) VALUES (" + ids + ")", // Ann's note to Bob stays
          "INSERT INTO P (P13) VALUES (" + QString::number(ann) + ")", "INSERT INTO V (V2, V11) VALUES (" + ids + ")",
          "INSERT INTO V (V2, V11) VALUES (" + QString::number(bob) + ", " + QString::number(ann) + ")",
          "INSERT INTO V (V2, V11) VALUES (" + QString::number(bob) + ", " + QString::number(bob) + ")",
          "INSERT INTO W (W7) VALUES (" + QString::number(ann) + ")"})
        ASSERT_TRUE(executeSQL(sql));

    takeStatements();
    EXPECT_TRUE(deleteEmployeeReferences(ann));
    const QString a = QString::number(ann);
    // The order is M, G, N, P, V, W; N is matched on N8 only, V on either column.
    EXPECT_EQ(takeStatements(),
              QStringList({"DELETE * FROM M WHERE M1 = " + a, "DELETE * FROM G WHERE G3 = " + a,
                           "DELETE * FROM N WHERE N8 = " + a, "DELETE * FROM P WHERE P13 = " + a,
                           "DELETE * FROM V WHERE V11 = " + a + " OR V2 = " + a, "DELETE * FROM W WHERE W7 = " + a}));
    EXPECT_EQ(count("E"), 2);
    // Bob keeps his membership in All, whose G1 is 1, and in Ann's removed group, while Ann's own
    // memberships are gone.
    EXPECT_EQ(rows("SELECT M1, M2 FROM M"),
              QStringList({QString("%1|1").arg(bob), QString("%1|%2").arg(bob).arg(local)}));
    EXPECT_EQ(rows("SELECT G2 FROM G"), QStringList("All"));
    // Both remaining notes are to Bob: the one from addNote and the inserted one from Ann.
    EXPECT_EQ(rows("SELECT N8 FROM N"), QStringList({QString::number(bob), QString::number(bob)}));
    EXPECT_EQ(count("P"), 0);
    // Only the V row with Bob on both sides remains.
    EXPECT_EQ(count("V"), 1);
    EXPECT_EQ(count("W"), 0);

    // Nothing left to remove still succeeds; deleteEmployee then removes the row itself.
    EXPECT_TRUE(deleteEmployeeReferences(ann));
    EXPECT_TRUE(deleteEmployee(ann));
    EXPECT_EQ(rows("SELECT E6 FROM E"), QStringList("Bob Ray"));
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(Records, ACascadeStopsAtTheFirstRefusedStepAndKeepsTheEarlierOnes) {
    const qint32 ann = addUser("Ann", "Lee");
    addGroupOwnedBy("Mine", ann);
    ASSERT_TRUE(executeSQL("INSERT INTO W (W7) VALUES (" + QString::number(ann) + ")"));
    // Without P, the fourth statement of the cascade fails.
    ASSERT_TRUE(executeSQL("DROP TABLE P"));

    takeStatements();
    EXPECT_FALSE(deleteEmployee(ann));
    const QStringList traced = takeStatements(); // M, G, N, then the refused P and why; no V, W or E
    ASSERT_EQ(traced.size(), 5);
    // The failure entry gives the code and the message separated by four blanks, as the box does.
    EXPECT_EQ(traced[4], "executeSQL failed: 1    no such table: P");
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(count("M"), 0);
    // The G step ran before the failure, so Ann's group is already gone and only the seeded All
    // remains.
    EXPECT_EQ(rows("SELECT G2 FROM G"), QStringList("All"));
    EXPECT_EQ(count("W"), 1);
    EXPECT_EQ(count("E"), 1);
}

TEST_F(Records, DeleteGroupMemberRemovesEveryRowOfThePairOnly) {
    // The pair 12, 3 is added twice to show that one delete removes every duplicate row.
    for (const auto& [user, group] : {std::pair{12, 3}, {12, 3}, {12, 4}, {13, 3}})
        ASSERT_TRUE(addGroupMember(user, group));
    takeStatements();
    EXPECT_TRUE(deleteGroupMember(12, 3));
    EXPECT_EQ(takeStatements(), QStringList("DELETE * FROM M WHERE M1 = 12 AND M2 = 3"));
    EXPECT_EQ(rows("SELECT M1, M2 FROM M"), QStringList({"12|4", "13|3"}));
}

TEST_F(Records, DeleteGroupRemovesItsMembershipsThenItsRow) {
    const qint32 ann = addUser("Ann", "Lee");
    const qint32 sales = addGroupOwnedBy("Sales", 0);
    ASSERT_TRUE(addGroupMember(ann, sales));
    takeStatements();
    EXPECT_TRUE(deleteGroup(sales));
    const QString s = QString::number(sales);
    EXPECT_EQ(takeStatements(), QStringList({"DELETE * FROM M WHERE M2 = " + s, "DELETE * FROM G WHERE G1 = " + s}));
    // The remaining M row is Ann's membership in All, which addUser adds when called with two
    // arguments.
    EXPECT_EQ(rows("SELECT M2 FROM M"), QStringList("1"));
    EXPECT_EQ(rows("SELECT G2 FROM G"), QStringList("All"));

    // Without the membership table the group row stays.
    const qint32 kept = addGroupOwnedBy("Kept", 0);
    // Dropping M makes the first step fail, so deleteGroup returns false before touching G.
    ASSERT_TRUE(executeSQL("DROP TABLE M"));
    EXPECT_FALSE(deleteGroup(kept));
    EXPECT_EQ(rows("SELECT G2 FROM G"), QStringList({"All", "Kept"}));
}

// One delete procedure under test: a name for the trace, the procedure taking a key, an insert
// that creates a row, and the expected statement with %1 for the key.
struct RecordDelete {
    const char* name;
    std::function<bool(qint32)> run;
    const char* insert; // a row whose key becomes 1
    const char* statement;
};

TEST_F(Records, RecordDeletesRemoveOneRowByItsKey) {
    const RecordDelete cases[] = {
        {"note", deleteNote, "INSERT INTO N (N8) VALUES (5)", "DELETE * FROM N WHERE N3 = %1"},
        {"vacation request", deleteVacationRequest, "INSERT INTO V (V11) VALUES (5)", "DELETE * FROM V WHERE V3 = %1"},
        {"phone message", deletePhoneMessage, "INSERT INTO P (P13) VALUES (5)", "DELETE * FROM P WHERE P16 = %1"},
        {"bulletin post", deleteBulletinPost, "INSERT INTO B (B2) VALUES (5)", "DELETE * FROM B WHERE B1 = %1"},
        {"vacation schedule", deleteVacationSchedule, "INSERT INTO W (W7) VALUES (5)", "DELETE * FROM W WHERE W2 = %1"},
        {"holiday", deleteHoliday, "INSERT INTO H (H3) VALUES (\"x\")", "DELETE * FROM H WHERE H2 = %1"},
    };
    // A holiday goes only for a full administrator; the look-up of his level is no delete.
    const qint32 admin = addUser("Ann", "Lee");
    setUserColumn(admin, "E1", "2");
    gobjMyPreferences.lngUserID = admin;
    gobjMyPreferences.intAdmin = 2;
    for (const RecordDelete& c : cases) {
        SCOPED_TRACE(c.name);
        // The table letter follows "DELETE * FROM ", which is 14 characters, so mid(14, 1) of
        // "DELETE * FROM N WHERE N3 = %1" gives N.
        const QString table = QString(c.statement).mid(14, 1);
        ASSERT_TRUE(executeSQL(c.insert));
        // Two rows are inserted, so one remains after the row with key 1 is deleted.
        ASSERT_TRUE(executeSQL(c.insert));
        takeStatements();
        EXPECT_TRUE(c.run(7)); // no such row: nothing goes
        EXPECT_TRUE(c.run(1));
        // Only DELETE statements are compared, because the holiday delete also traces its look-up
        // of the admin level.
        EXPECT_EQ(takeStatements().filter(QRegularExpression("^DELETE ")),
                  QStringList({QString(c.statement).arg(7), QString(c.statement).arg(1)}));
        EXPECT_EQ(count(table), 1);
        ASSERT_TRUE(executeSQL("DROP TABLE " + table));
        // With the table dropped, the delete fails and shows a box, so the six cases give six
        // boxes.
        EXPECT_FALSE(c.run(2));
    }
    EXPECT_EQ(boxes.messages.size(), 6);
}

TEST_F(Records, EveryProcedureFailsWithoutAConnection) {
    gcnDatabase.close();
    EXPECT_FALSE(addEmployee("Ann", "", "Lee", "", "", 0, 0, ""));
    EXPECT_FALSE(addGroup("Sales", 0));
    EXPECT_FALSE(addGroupMember(1, 1));
    EXPECT_FALSE(deleteEmployee(1));
    EXPECT_FALSE(deleteGroupMember(1, 1));
    EXPECT_FALSE(deleteGroup(1));
    // deleteEmployee stopped at its first statement.
    EXPECT_EQ(boxes.messages.size(), 6);
}

} // namespace
