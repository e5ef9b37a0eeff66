/*
 * Tests connecting the shared database file, with its global connection, recordsets and counters.
 * Before each test the fixture builds a temporary file holding a few seeded rows, and after each
 * test it disconnects, because all that global state outlives a single test. The tests check that
 * a connect opens the recordsets and zeroes the counters. They check that it adds missing indexes
 * unless another writer holds the file, that a failed open stays offline, that disconnect leaves
 * empty recordsets, and how the recordset loaders behave.
 */
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "platform/connection.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

class SharedConnectionTest : public testing::Test {
protected:
    // The later counts come from these rows: three M rows give three users-by-group records, and
    // user 2 owns exactly one N row and one P row.
    void SetUp() override {
        buildDictionaryOnce();
        ASSERT_TRUE(
            db.create(sharedTablesSchema() + QStringList{
                                                 "INSERT INTO E (E6, E9) VALUES (\"Ann Smith\", \"Smith, Ann\")",
                                                 "INSERT INTO E (E6, E9) VALUES (\"Bo Lee\", \"Lee, Bo\")",
                                                 "INSERT INTO G (G3, G2) VALUES (0, \"Sales\")",
                                                 "INSERT INTO M (M1, M2) VALUES (1, 1)",
                                                 "INSERT INTO M (M1, M2) VALUES (2, 1)",
                                                 "INSERT INTO M (M1, M2) VALUES (2, 2)",
                                                 "INSERT INTO A (A7, A62) VALUES (\"db-1\", 1)",
                                                 "INSERT INTO N (N4, N8) VALUES (\"to Bo\", 2)",
                                                 "INSERT INTO N (N4, N8) VALUES (\"to Ann\", 1)",
                                                 "INSERT INTO P (P11, P13) VALUES (\"call Bo\", 2)",
                                             }));
    }
    // Disconnecting here keeps one test's open connection and filled recordsets out of the next
    // test.
    void TearDown() override { disconnectSharedDatabase(); }

    TempDatabase db;
    // db is declared first, so it is built before this reference binds to its path.
    const QString& path = db.path;
};

TEST_F(SharedConnectionTest, ConnectOpensTheSharedRecordsetsAndZeroesTheCounters) {
    // The counters start non-zero, so the zero checks show that the connect resets them.
    glngDatabaseAccesses = 5;
    glngRefreshCount = 7;
    ASSERT_TRUE(connectSharedDatabase(path));
    EXPECT_EQ(gcnDatabase.state(), Connection::adStateOpen);
    EXPECT_EQ(glngDatabaseAccesses, 0);
    EXPECT_EQ(glngRefreshCount, 0);
    EXPECT_EQ(grsAdmin.field("A7"), Variant("db-1"));
    EXPECT_EQ(grsGroupNames.recordCount(), 2);
    EXPECT_EQ(grsUsersByGroup.recordCount(), 3);
    // The filter below relies on the first column being G2.
    EXPECT_EQ(grsUsersByGroup.fieldName(0), "G2");
    Recordset sales = grsUsersByGroup.clone();
    // The lower-case 'sales' must still match the "Sales" row, so the filter compares
    // case-insensitively.
    sales.setFilter("G2 = 'sales'");
    EXPECT_EQ(sales.field("E9"), Variant("Lee, Bo"));
    // These recordsets have no seeded rows, yet they must still be open.
    for (Recordset* rs : {&grsVacationSchedules, &grsHolidays, &grsBulletinBoard}) {
        EXPECT_EQ(rs->state(), Recordset::adStateOpen);
        EXPECT_EQ(rs->recordCount(), 0);
    }
}

TEST_F(SharedConnectionTest, ConnectGivesAnOlderFileTheRecipientIndexesItLacks) {
    ASSERT_TRUE(connectSharedDatabase(path));
    disconnectSharedDatabase();
    // The first connect created the indexes, so this one must not fail because they already exist.
    ASSERT_TRUE(connectSharedDatabase(path)) << "a second connect finds them there";
    EXPECT_EQ(glngDatabaseAccesses, 0);
    for (const char* query :
         {"SELECT * FROM N WHERE N8 = 2", "SELECT * FROM P WHERE P13 = 2", "SELECT * FROM V WHERE V11 = 2"}) {
        // Column 3 of SQLite's query-plan rows is the detail text, which names any index the
        // lookup uses.
        const auto plan = gcnDatabase.query(QString("EXPLAIN QUERY PLAN ") + query);
        EXPECT_TRUE(plan->value(0, 3).toString().contains("USING INDEX idx")) << query;
    }
}

TEST_F(SharedConnectionTest, AConnectToABusyFileLeavesTheMissingIndexesForALaterOne) {
    // The indexes made by a statement; the engine's own have none.
    const auto indexes = [] {
        // Sorting by name keeps the joined list stable for the exact string compared at the end.
        return gcnDatabase
            .query("SELECT group_concat(name, ' ') FROM (SELECT name FROM sqlite_master WHERE type = 'index' AND "
                   "sql IS NOT NULL ORDER BY name)")
            ->value(0, 0)
            .toString();
    };
    Connection writer;
    writer.open(path);
    // The open write transaction holds the file's write lock, so the connect cannot create its
    // indexes.
    writer.beginTrans();
    writer.execute("INSERT INTO H (H3) VALUES (\"Easter\")");
    QElapsedTimer connecting;
    connecting.start();
    ASSERT_TRUE(connectSharedDatabase(path));
    // Returning within a tenth of the busy timeout shows that index creation gives up on the lock
    // at once.
    EXPECT_LT(connecting.elapsed(), Connection::kBusyTimeoutMs / 10) << "the connect waited out the lock";
    EXPECT_EQ(gcnDatabase.lockWait(), Connection::kBusyTimeoutMs) << "other statements wait as long as ever";
    EXPECT_EQ(indexes(), "");
    // The rollback frees the lock, so the reconnect adds all three indexes.
    writer.rollbackTrans();
    disconnectSharedDatabase();
    ASSERT_TRUE(connectSharedDatabase(path));
    EXPECT_EQ(indexes(), "idxN8 idxP13 idxV11");
}

TEST_F(SharedConnectionTest, AFileThatCannotBeOpenedLeavesTheClientOffline) {
    // The recordsets are emptied first, so a count of zero shows that the failed connect filled
    // nothing.
    resetGlobalRecordsets();
    EXPECT_FALSE(connectSharedDatabase(db.file("missing.dat")));
    EXPECT_EQ(gcnDatabase.state(), Connection::adStateClosed);
    EXPECT_EQ(grsUsersByGroup.recordCount(), 0);
}

TEST_F(SharedConnectionTest, DisconnectLeavesEmptyRecordsetsAndZeroCounters) {
    ASSERT_TRUE(connectSharedDatabase(path));
    glngDatabaseAccesses = 3;
    disconnectSharedDatabase();
    EXPECT_EQ(gcnDatabase.state(), Connection::adStateClosed);
    EXPECT_EQ(glngDatabaseAccesses, 0);
    EXPECT_EQ(grsUsersByGroup.recordCount(), 0);
    // Even after closing, the recordsets still report their full field layout.
    EXPECT_EQ(grsUsersByGroup.fieldCount(), 27);
    // Already offline: nothing fails.
    disconnectSharedDatabase();
    EXPECT_EQ(grsAdmin.fieldCount(), 63);
}

TEST_F(SharedConnectionTest, SetGlobalRecordsetsStopsAtTheFirstFailure) {
    ASSERT_TRUE(connectSharedDatabase(path));
    // Dropping W makes the vacation-schedule step fail, while group names, opened earlier, stay
    // open.
    gcnDatabase.execute("DROP TABLE W");
    gcnDatabase.execute("INSERT INTO H (H3) VALUES (\"Easter\")");
    setGlobalRecordsets();
    EXPECT_EQ(grsGroupNames.state(), Recordset::adStateOpen);
    EXPECT_EQ(grsVacationSchedules.state(), Recordset::adStateClosed);
    // Holidays come after the failed step, so they are not reloaded, even though H now has a row.
    EXPECT_EQ(grsHolidays.recordCount(), 0);
}

} // namespace

namespace {

TEST_F(SharedConnectionTest, MessageRecordsetsHoldTheCurrentUsersRows) {
    ASSERT_TRUE(connectSharedDatabase(path));
    gobjMyPreferences.lngUserID = 2;
    // The message recordsets are filtered by the user id in gobjMyPreferences.
    setGlobalRecordsetsMessages();
    EXPECT_EQ(grsNotes.recordCount(), 1);
    EXPECT_EQ(grsNotes.field("N4"), Variant("to Bo"));
    EXPECT_EQ(grsPhoneMessages.recordCount(), 1);
    EXPECT_EQ(grsVacationRequests.state(), Recordset::adStateOpen);
    EXPECT_EQ(grsVacationRequests.recordCount(), 0);
    // An id that matches no rows gives empty recordsets rather than a failure.
    gobjMyPreferences.lngUserID = -3;
    setGlobalRecordsetsMessages();
    EXPECT_EQ(grsNotes.recordCount(), 0);
    // The global id goes back to 0 so that later tests do not inherit it.
    gobjMyPreferences.lngUserID = 0;
}

} // namespace
