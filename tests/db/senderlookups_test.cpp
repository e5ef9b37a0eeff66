/*
 * Tests DatabaseSenderLookups, installed with setSenderLookups, which decides isKnownSender and
 * isFullAdministratorSender from the users in the database, with E1 set to 2 marking a full
 * administrator. While connected it uses the shared database. After disconnectSharedDatabase it
 * reads the file named by strDbLocation, and a missing file makes every sender unknown.
 */
#include "db/dbconnection.h"
#include "dictionary/fields.h"
#include "net/notificationhandler.h"
#include "net/senderlookups.h"
#include "session/classMyPreferences.h"
#include "shareddatabase.h"

namespace {

class DatabaseSenders : public SharedDatabaseTest {
protected:
    void TearDown() override {
        // The lookups are uninstalled before the base TearDown, so the global never points at this
        // fixture's member after it is gone.
        setSenderLookups(nullptr);
        SharedDatabaseTest::TearDown();
    }
    void installDatabaseSenderLookups() { setSenderLookups(&lookups); }
    DatabaseSenderLookups lookups;
};

TEST_F(DatabaseSenders, SendersAreJudgedByTheUsersOfTheDatabase) {
    const qint32 ann = addUser("Ann", "Lee");
    const qint32 bob = addUser("Bob", "Hall");
    setUserColumn(bob, fieldE1.strName, "2");
    requery();
    installDatabaseSenderLookups();

    EXPECT_TRUE(isKnownSender(ann));
    EXPECT_FALSE(isFullAdministratorSender(ann));
    EXPECT_TRUE(isFullAdministratorSender(bob));
    // Zero, negative and unused IDs are neither known senders nor administrators.
    for (qint32 id : {0, -1, -2, bob + 100}) {
        EXPECT_FALSE(isKnownSender(id)) << id;
        EXPECT_FALSE(isFullAdministratorSender(id)) << id;
    }
}

TEST_F(DatabaseSenders, OfflineTheDatabaseFileJudges) {
    const qint32 bob = addUser("Bob", "Hall");
    setUserColumn(bob, fieldE1.strName, "2");
    requery();
    installDatabaseSenderLookups();
    const QString kept = gobjMyPreferences.strDbLocation;
    gobjMyPreferences.strDbLocation = db.path;
    disconnectSharedDatabase();
    EXPECT_TRUE(isKnownSender(bob));
    EXPECT_TRUE(isFullAdministratorSender(bob));
    EXPECT_FALSE(isFullAdministratorSender(bob + 1));
    // Without the file, nobody.
    gobjMyPreferences.strDbLocation = db.file("gone.dat");
    EXPECT_FALSE(isKnownSender(bob));
    EXPECT_FALSE(isFullAdministratorSender(bob));
    gobjMyPreferences.strDbLocation = kept;
}

} // namespace
