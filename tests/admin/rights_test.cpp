/*
 * Tests that the operations which write for an administrator refuse a caller without the right,
 * whether the session claims a low level or the user's stored level is low. The fixture adds Ann
 * as a level-2 user with a password and Bob as a standard user, creates the global group Sales and
 * one bulletin post. snapshot() folds the group, membership, password and post tables into one
 * string, so a single comparison shows whether anything was written. Each operation in the table
 * returns true when it was refused, and the same calls are then repeated for the administrator to
 * show they can pass.
 */
#include "support/workstation.h"

#include "admin/groups.h"
#include "admin/passwordchange.h"
#include "bulletin/postupdate.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "diagnostics/tabletest.h"
#include "diagnostics/testmodule.h"
#include "posting/postboard.h"
#include "startup/loadAdminSettings.h"

namespace {

// Actions for TestModule that skip every step, so a test started here never does any work.
class IdleActions : public TestModuleActions {
public:
    ActionOutcome run(int) override { return ActionOutcome::Skipped; }
};

// Each operation that writes for an administrator, called from a session without the right (a window left open
// after a demotion, or any other caller).
class RightsInsideOperations : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        admin = addUser("Ann", "Lee", "Secret", 2);
        bob = addUser("Bob", "Day");
        gobjMyPreferences.lngUserID = admin;
        gobjMyPreferences.intAdmin = 2;
        gobjMyPreferences.mbEnableDebug = true;
        ASSERT_TRUE(addGroup("Sales", kGlobalGroupOwner));
        grsGroupNames.requery();
        sales = ownerGroupID("Sales", kGlobalGroupOwner);
        ASSERT_TRUE(postBulletin("03/04/2024", "03/05/2024", 1, "Hello", "Body"));
        // The id of the post just made is the largest B1, or -1 if the query gives no number.
        post = gcnDatabase.query("SELECT MAX(B1) FROM B")->value(0, 0).toInt32().value_or(-1);
    }
    // Everything the operations could write: groups, memberships, password verifiers and posts.
    static QString snapshot() {
        QString all;
        for (const char* sql : {"SELECT group_concat(G1 || ':' || G2 || ':' || G3, ';') FROM G",
                                "SELECT group_concat(M1 || ':' || M2, ';') FROM M",
                                "SELECT group_concat(E3 || ':' || IFNULL(E15, ''), ';') FROM E",
                                "SELECT group_concat(B1 || ':' || B3 || ':' || B7 || ':' || B8, ';') FROM B"})
            all += gcnDatabase.query(sql)->value(0, 0).toString() + "\n";
        return all;
    }
    static PostChanges newSubject() {
        PostChanges changes;
        changes.subject = QString("Changed");
        return changes;
    }
    qint32 admin = 0, bob = 0, sales = -1, post = -1;
};

TEST_F(RightsInsideOperations, AStandardOrDemotedSessionIsRefusedAndWritesNothing) {
    QTemporaryDir other;
    const struct {
        const char* name;
        std::function<bool()> refused;
    } operations[] = {
        {"group add", [] { return !addOwnedGroup("Temps", kGlobalGroupOwner); }},
        {"group rename", [&] { return renameOwnedGroup(sales, kGlobalGroupOwner, "Sold") == GroupSave::Refused; }},
        {"group delete", [&] { return !deleteOwnedGroup(sales, kGlobalGroupOwner); }},
        {"member save", [&] { return saveGroupMemberLists(sales, {bob}, {admin}) == GroupSave::Refused; }},
        {"password store", [&] { return !storeNewPassword(admin, "Taken"); }},
        {"bulletin update", [&] { return !updateBulletinPost(post, newSubject()); }},
        {"test start",
         [] {
             IdleActions actions;
             TestModule module(actions);
             module.setTicked(0, true);
             // Counted as refused when start reports it was handled but the module is not running.
             return module.start("1", "1") && !module.isRunning();
         }},
        {"table drop", [&] { return dropRefusal(other.filePath("t.dat")).has_value(); }},
    };
    // The session's level alone, and the stored level alone (demoted by another workstation).
    for (const qint32 sessionLevel : {0, 2}) {
        gobjMyPreferences.lngUserID = bob;
        gobjMyPreferences.intAdmin = sessionLevel;
        const QString before = snapshot();
        for (const auto& op : operations) {
            SCOPED_TRACE(testing::Message() << op.name << ", session level " << sessionLevel);
            // A Yes is queued, so any confirmation an operation asks for is accepted and only the
            // rights check can stop it.
            boxes.messageAnswers = {BoxResult::Yes};
            EXPECT_TRUE(op.refused());
        }
        // A refused operation must leave every table as it was.
        EXPECT_EQ(snapshot(), before);
    }
    // The same calls pass for the administrator (the table still in use).
    gobjMyPreferences.lngUserID = admin;
    gobjMyPreferences.intAdmin = 2;
    EXPECT_TRUE(storeNewPassword(admin, "Taken"));
    EXPECT_TRUE(updateBulletinPost(post, newSubject()));
    EXPECT_EQ(saveGroupMemberLists(sales, {bob}, {admin}), GroupSave::Saved);
    // For the administrator dropRefusal returns no refusal.
    EXPECT_FALSE(dropRefusal(other.filePath("t.dat")));
}

TEST_F(RightsInsideOperations, TheDatabasePasswordIsStoredOnlyForAFullAdministrator) {
    loadAdminSettings(); // the database's id, which the statement names
    const auto stored = [] { return gcnDatabase.query("SELECT IFNULL(A63, '') FROM A")->value(0, 0).toString(); };
    const QString before = stored();
    // The id a session holds before any login, whatever level it claims; a standard user.
    const struct {
        qint32 user;
        qint32 level;
    } sessions[] = {{0, 0}, {0, 2}, {bob, 0}, {bob, 2}};
    for (const auto& session : sessions) {
        SCOPED_TRACE(testing::Message() << "user " << session.user << ", level " << session.level);
        gobjMyPreferences.lngUserID = session.user;
        gobjMyPreferences.intAdmin = session.level;
        // Passing user 0 targets the database password kept in A63, as the stored() lambda reads
        // it.
        EXPECT_FALSE(storeNewPassword(0, "Taken"));
        EXPECT_EQ(stored(), before);
    }
    gobjMyPreferences.lngUserID = admin;
    gobjMyPreferences.intAdmin = 2;
    EXPECT_TRUE(storeNewPassword(0, "Taken"));
    // The full administrator's call changes A63.
    EXPECT_NE(stored(), before);
}

} // namespace
