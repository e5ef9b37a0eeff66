/*
 * Tests the four SQL runners against a temporary database. executeSQL and querySQL use the shared
 * connection gcnDatabase, while the OnFile variants open a file only for one call. The tests check
 * three things: the global access counter, which grows only for statements that succeeded; the
 * boxes shown on failure, which the file runners never show; and the debug trace, which records
 * each statement in order with password values masked and each failure after its statement.
 */
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "platform/boxes.h"
#include "platform/dberror.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"
#include "util/debuglog.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

class RunnersTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.create(sharedTablesSchema()));
        buildDictionaryOnce();
        setBoxService(&boxes);
        // The counter is global and carries over between tests, so each test starts it from zero.
        glngDatabaseAccesses = 0;
    }
    void TearDown() override {
        gcnDatabase.close();
        setBoxService(nullptr);
        gobjMyPreferences.mbEnableDebug = false;
        setProgramFolder(QString());
    }

    // Switches debug mode on with the trace in the test's folder.
    void traceOn() {
        // The trace file is found through the program folder, so pointing that folder at the
        // temporary directory gives each test its own trace.
        setProgramFolder(db.dir.path());
        gobjMyPreferences.mbEnableDebug = true;
    }

    // The texts of the trace's entries, without their time stamps.
    QStringList traced() const {
        QFile file(debugLogPath());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QStringList texts;
        // Entries are separated by a blank line, and each starts with a two-word time stamp and AM
        // or PM before ": ", which section cuts off.
        for (const QString& entry : QString::fromUtf8(file.readAll()).split("\n\n", Qt::SkipEmptyParts))
            texts << entry.section(QRegularExpression("^\\S+ \\S+ [AP]M: "), 1);
        return texts;
    }

    TempDatabase db;
    // Declared after db, so the reference binds to a member that is already constructed.
    const QString& path = db.path;
    BoxRecorder boxes;
};

TEST_F(RunnersTest, ExecuteSQLCountsSuccessAndShowsEachFailure) {
    gcnDatabase.open(path);
    EXPECT_TRUE(executeSQL("INSERT INTO G (G3, G2) VALUES (12, \"Sales\")"));
    EXPECT_EQ(glngDatabaseAccesses, 1);
    EXPECT_TRUE(boxes.messages.isEmpty());

    EXPECT_FALSE(executeSQL("INSERT INTO Nowhere (X1) VALUES (1)"));
    // The failed statement leaves the counter at 1 and shows its code and message, separated by
    // four blanks, in a plain OK box titled with the application's name.
    EXPECT_EQ(glngDatabaseAccesses, 1);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text, "1    no such table: Nowhere");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::OK);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::None);
    EXPECT_EQ(boxes.messages[0].title, appTitle());

    // An over-long text fails: a TEXT(n) column keeps its width as a check.
    EXPECT_FALSE(executeSQL("INSERT INTO G (G3, G2) VALUES (0, \"" + QString(126, 'x') + "\")"));
    // G2 is TEXT(125) in the schema, so 126 characters break the check; 275 is SQLite's extended
    // code for a failed CHECK constraint.
    EXPECT_TRUE(boxes.messages[1].text.startsWith("275    "));

    gcnDatabase.close();
    // With the connection closed the statement also fails, which gives the third box.
    EXPECT_FALSE(executeSQL("DELETE * FROM G"));
    EXPECT_EQ(boxes.messages.size(), 3);
}

TEST_F(RunnersTest, AFailedStatementLeavesTheTransactionOpen) {
    gcnDatabase.open(path);
    gcnDatabase.beginTrans();
    EXPECT_TRUE(executeSQL("INSERT INTO M (M1, M2) VALUES (1, 1)"));
    EXPECT_FALSE(executeSQL("INSERT INTO M (M9) VALUES (1)"));
    // The first insert is still inside the transaction, so the rollback leaves M empty.
    gcnDatabase.rollbackTrans();
    EXPECT_EQ(querySQL("SELECT * FROM M").recordCount(), 0);
}

TEST_F(RunnersTest, QuerySQLGivesAConnectedResultOrAnUnopenedOne) {
    gcnDatabase.open(path);
    Recordset groups = querySQL("SELECT * FROM G");
    EXPECT_EQ(glngDatabaseAccesses, 1);
    EXPECT_EQ(groups.field("G2"), Variant("All"));
    EXPECT_TRUE(executeSQL("INSERT INTO G (G3, G2) VALUES (12, \"Sales\")"));
    // The result stays tied to the connection, so requery sees the new row beside the seeded All.
    groups.requery();
    EXPECT_EQ(groups.recordCount(), 2);

    Recordset failed = querySQL("SELECT * FROM Nowhere");
    EXPECT_EQ(failed.state(), Recordset::adStateClosed);
    EXPECT_EQ(failed.fieldCount(), 0);
    EXPECT_THROW(failed.eof(), DbError);
    // The two accesses are the first query and the insert; requery and the failed query add none,
    // and the failed query shows no box.
    EXPECT_EQ(glngDatabaseAccesses, 2);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(RunnersTest, FileRunnersHoldTheFileOnlyDuringTheCall) {
    EXPECT_TRUE(executeSQLOnFile("INSERT INTO G (G3, G2) VALUES (12, \"Sales\")", path));
    Recordset groups = querySQLOnFile("SELECT * FROM G", path);
    EXPECT_EQ(glngDatabaseAccesses, 2);
    // The file can be replaced at once; the result is still readable.
    ASSERT_TRUE(QFile::remove(path));
    // The rows were read before the file went, so they remain readable, but requery needs the file
    // and throws.
    ASSERT_EQ(groups.recordCount(), 2);
    groups.moveNext();
    EXPECT_EQ(groups.field("G2"), Variant("Sales"));
    EXPECT_THROW(groups.requery(), DbError);

    ASSERT_TRUE(createDatabase(path, sharedTablesSchema()));
    Recordset none = querySQLOnFile("SELECT * FROM M", path);
    // An empty table gives an open result that is at eof, with its two columns still known.
    EXPECT_EQ(none.state(), Recordset::adStateOpen);
    EXPECT_TRUE(none.eof());
    EXPECT_EQ(none.fieldCount(), 2);
}

TEST_F(RunnersTest, FileRunnersFailQuietlyAndCountNothing) {
    const QString missing = db.file("missing.dat");
    EXPECT_FALSE(executeSQLOnFile("DELETE * FROM G", missing));
    // The runner does not create a missing file.
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(executeSQLOnFile("DELETE * FROM Nowhere", path));
    Recordset failed = querySQLOnFile("SELECT * FROM G", missing);
    EXPECT_EQ(failed.state(), Recordset::adStateClosed);
    EXPECT_THROW(failed.eof(), DbError);
    EXPECT_EQ(querySQLOnFile("SELECT * FROM Nowhere", path).state(), Recordset::adStateClosed);
    EXPECT_EQ(glngDatabaseAccesses, 0);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(RunnersTest, TheTraceHoldsEveryStatementInOrderWithPasswordsMasked) {
    traceOn();
    gcnDatabase.open(path);
    EXPECT_TRUE(executeSQL("INSERT INTO E (E6, E15) VALUES (\"Ann\", \"secret\")"));
    EXPECT_FALSE(executeSQL("DELETE * FROM Nowhere"));
    querySQL("SELECT * FROM G");
    EXPECT_FALSE(executeSQLOnFile("DELETE * FROM G", db.file("missing.dat")));
    querySQLOnFile("SELECT * FROM G", db.file("missing.dat"));
    EXPECT_TRUE(executeSQLOnFile("UPDATE A SET A63 = \"db password\"", path));
    // A failure follows its statement, or stands alone when the file never opened.
    const QString noFile = " 14    Could not find file '" + db.file("missing.dat") + "'.";
    EXPECT_EQ(traced(), QStringList({"INSERT INTO E (E6, E15) VALUES (\"Ann\", \"***\")", "DELETE * FROM Nowhere",
                                     "executeSQL failed: 1    no such table: Nowhere", "SELECT * FROM G",
                                     "executeSQLOnFile failed:" + noFile, "querySQLOnFile failed:" + noFile,
                                     "UPDATE A SET A63 = \"***\""}));
}

} // namespace
