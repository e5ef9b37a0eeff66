/*
 * Checks loadUserAccountPreferences, which copies one user's auto-delete, password and e-mail
 * settings from the shared database's E table into gobjMyPreferences. Each test builds a temporary
 * database from the shared schema plus three people and two rows of M, connects to it, and
 * disconnects in the fixture's destructor. A person with no row in M is not found. A Null value
 * takes the field's fallback, and a column the table lacks takes the field's default. A failed
 * lookup leaves the preferences as they were.
 */
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "dictionary/employeefields.h"
#include "startup/useraccount.h"
#include "support/sqlitefixture.h"
#include "support/tracerecorder.h"

#include "settingsfixture.h"

namespace {

// Users 1 (Ann, every value stored unless the table lacks some), 2 (Bo, Null values) and 3 (Cy, in no group,
// so not a user).
QStringList accountRows(bool bolEveryColumn) {
    return {
        bolEveryColumn ? "INSERT INTO E (E6, E19, E20, E21, E22, E23, E24, E4, E25) VALUES (\"Ann\", \"0\", 6, "
                         "\"4\", 3, \"5\", \"03/04/2024 09:05:31 AM\", 1, \"ann@example.org\")"
                       : "INSERT INTO E (E6) VALUES (\"Ann\")",
        "INSERT INTO E (E6, E19) VALUES (\"Bo\", \"-1\")",
        "INSERT INTO E (E6) VALUES (\"Cy\")",
        "INSERT INTO M (M1, M2) VALUES (1, 1)",
        "INSERT INTO M (M1, M2) VALUES (2, 1)",
    };
}

class UserAccount : public SettingsTest {
protected:
    // The destructor body runs before the db member is destroyed, so the shared connection is
    // closed while its database still exists.
    ~UserAccount() override { disconnectSharedDatabase(); }

    void connect(const QStringList& schema, bool bolEveryColumn = true) {
        // Appending the rows to the schema lets one create call build the tables and fill them.
        ASSERT_TRUE(db.create(schema + accountRows(bolEveryColumn)));
        ASSERT_TRUE(connectSharedDatabase(db.path));
    }
    // Values no load gives, to see what a load leaves alone.
    void scramble() {
        classMyPreferences& p = gobjMyPreferences;
        p.mbAutoDelete = true;
        p.lngAutoDeleteNumber = p.intAutoDeleteFactor = p.lngAutoDeleteFrequencyNumber = 99;
        p.intAutoDeleteFrequencyFactor = 99;
        p.strAutoDeleteLastOccured = "never";
        p.mbEnablePassword = true;
        p.strEmailAddress = "old@example.org";
    }

    TempDatabase db;
};

} // namespace

TEST_F(UserAccount, CopiesTheUsersStoredValues) {
    connect(sharedTablesSchema());
    const classMyPreferences& p = gobjMyPreferences;
    scramble();
    ASSERT_TRUE(loadUserAccountPreferences(1));
    EXPECT_FALSE(p.mbAutoDelete);
    // From Ann's row: E19 "0" gives a false flag and E20 gives lngAutoDeleteNumber. E21 and E23
    // turn from text into the two factors. E22 gives the frequency number, E24 the last
    // occurrence, and E4's 1 a true mbEnablePassword.
    EXPECT_EQ(p.lngAutoDeleteNumber, 6);
    EXPECT_EQ(p.intAutoDeleteFactor, 4);
    EXPECT_EQ(p.lngAutoDeleteFrequencyNumber, 3);
    EXPECT_EQ(p.intAutoDeleteFrequencyFactor, 5);
    EXPECT_EQ(p.strAutoDeleteLastOccured, "03/04/2024 09:05:31 AM");
    EXPECT_TRUE(p.mbEnablePassword);
    EXPECT_EQ(p.strEmailAddress, "ann@example.org");
}

TEST_F(UserAccount, NullGivesTheFallbackAndAMissingColumnTheDefault) {
    QStringList schema = sharedTablesSchema();
    // Replaces the E table with one that lacks E21 and E24, so those two settings show the
    // missing-column default.
    schema[1] = "CREATE TABLE E (E1 INT NULL, E3 IDENTITY, E4 INT NULL, E6 TEXT(50) NULL, E19 TEXT(50) NULL, "
                "E20 INT NULL, E22 INT NULL, E23 TEXT(50) NULL, E25 TEXT(50) NULL)";
    connect(schema, false);
    const classMyPreferences& p = gobjMyPreferences;
    // Sets the fallback a Null E20 gives; Bo's row leaves E20 Null, so 3 is read.
    fieldE20.varErrorValue = Variant::fromInt32(3);
    scramble();
    ASSERT_TRUE(loadUserAccountPreferences(2));
    EXPECT_TRUE(p.mbAutoDelete) << "a stored -1";
    EXPECT_EQ(p.lngAutoDeleteNumber, 3) << "the fallback a default user profile set";
    EXPECT_EQ(p.intAutoDeleteFactor, 5) << "no column: the default";
    EXPECT_EQ(p.strAutoDeleteLastOccured, "") << "no column: the default";
    EXPECT_EQ(p.lngAutoDeleteFrequencyNumber, 1);
    EXPECT_EQ(p.intAutoDeleteFrequencyFactor, 5) << "Null: the fallback, not the default 4";
    EXPECT_FALSE(p.mbEnablePassword);
    EXPECT_EQ(p.strEmailAddress, "");
}

TEST_F(UserAccount, NullTextAndFactorColumnsGiveTheirFallbacks) {
    connect(sharedTablesSchema());
    ASSERT_TRUE(loadUserAccountPreferences(2));
    // With the full table, Bo's Null E21 and E24 give their fallbacks, unlike the defaults the
    // missing columns gave in the test before.
    EXPECT_EQ(gobjMyPreferences.intAutoDeleteFactor, 6);
    EXPECT_EQ(gobjMyPreferences.strAutoDeleteLastOccured, "01/01/2000");
}

TEST_F(UserAccount, NoRowChangesNothing) {
    connect(sharedTablesSchema());
    // 0, -1 and 99 match no stored person, and 3 is Cy, who has no group. Each load returns false
    // and leaves the scrambled values in place.
    for (qint32 id : {0, -1, 3, 99}) {
        SCOPED_TRACE(id);
        scramble();
        const classMyPreferences before = gobjMyPreferences;
        EXPECT_FALSE(loadUserAccountPreferences(id));
        EXPECT_EQ(gobjMyPreferences.strEmailAddress, before.strEmailAddress);
        EXPECT_EQ(gobjMyPreferences.lngAutoDeleteNumber, 99);
        EXPECT_TRUE(gobjMyPreferences.mbEnablePassword);
    }
    disconnectSharedDatabase();
    scramble();
    EXPECT_FALSE(loadUserAccountPreferences(1)) << "offline: the shared recordsets are empty";
    EXPECT_EQ(gobjMyPreferences.strEmailAddress, "old@example.org");
    // Not open yet, as at a program's start: nothing to read is no failure for the trace.
    grsUsersByGroup.close();
    const TraceRecorder trace;
    // With the recordset closed the load still returns false, but it writes nothing to the trace.
    EXPECT_FALSE(loadUserAccountPreferences(1));
    EXPECT_EQ(trace.texts, QStringList());
}
