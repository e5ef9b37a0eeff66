/*
 * Tests the group functions of admin/groups directly, with no windows: who may manage which
 * owner's groups, which names are refused, and how renames, deletes and member saves stay within a
 * single owner's groups. When a new global name is already taken locally, the tests also cover the
 * renaming of those local groups. Ann is the session's full administrator, and Bob and Cy are
 * plain users. Each refusal is checked both by its box text and by table counts that stay
 * unchanged.
 */
#include "support/workstation.h"

#include "admin/groups.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"

namespace {

// Fixture holding the ids of the three users added in SetUp.
class Groups : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        admin = addUser("Ann", "Lee", QString(), 2);
        bob = addUser("Bob", "Day");
        cy = addUser("Cy", "Fox");
        gobjMyPreferences.lngUserID = admin;
        gobjMyPreferences.intAdmin = 2;
        boxes.clear();
    }
    // A group stored as another workstation would; its id.
    static qint32 group(const QString& name, qint32 owner) {
        EXPECT_TRUE(addGroup(name, owner));
        grsGroupNames.requery();
        return ownerGroupID(name, owner);
    }
    // A result that does not convert reads as -1, which no expected count matches.
    static qint32 count(const QString& sql) { return gcnDatabase.query(sql)->value(0, 0).toInt32().value_or(-1); }
    static qint32 named(const QString& name) {
        // Counts rows of that name across every owner; the name is pasted into the SQL as it is,
        // so the tests only pass names without a single quote.
        return count(QString("SELECT COUNT(*) FROM G WHERE G2 = '%1'").arg(name));
    }
    static qint32 memberships(qint32 id) { return count(QString("SELECT COUNT(*) FROM M WHERE M2 = %1").arg(id)); }

    qint32 admin = 0, bob = 0, cy = 0;
};

// The global owner needs a full administrator, and an owner's own groups need a real session user;
// -1 is refused, and so is level 1 for the global groups.
TEST_F(Groups, TheGlobalWindowIsForFullAdministratorsAndMyGroupsForARealUser) {
    EXPECT_TRUE(mayManageGroupsOf(kGlobalGroupOwner));
    EXPECT_TRUE(mayManageGroupsOf(admin));
    EXPECT_FALSE(mayManageGroupsOf(bob));
    gobjMyPreferences.lngUserID = -1;
    EXPECT_FALSE(mayManageGroupsOf(-1));
    gobjMyPreferences.lngUserID = admin;
    gobjMyPreferences.intAdmin = 1;
    EXPECT_FALSE(mayManageGroupsOf(kGlobalGroupOwner));
}

// Each case must be refused and must show exactly its one box. The placeholder text is refused as
// a name, and "All" clashes globally even for a local owner. "Sales" clashes only with Ann's own
// group of that name.
TEST_F(Groups, RefusedNamesShowTheirBoxAndWriteNothing) {
    group("Sales", admin);
    struct Case {
        QString name;
        qint32 owner;
        QString box;
    };
    const QString invalid = "The group name contains an invalid character.  The following character(s) are not "
                            "valid:  ! @ # $ % ^ & * ? | : ; \"";
    const Case cases[] = {
        {"", admin, "Invalid Group Name"},
        {"<select group>", kGlobalGroupOwner, "Invalid Group Name"},
        {"a\"b", admin, invalid},
        {"x;y", kGlobalGroupOwner, invalid},
        {"All", admin, "The group 'All' already exists globally."},
        {"Sales", admin, "The group 'Sales' already exists locally."},
    };
    const qint32 before = count("SELECT COUNT(*) FROM G");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        boxes.clear();
        EXPECT_FALSE(addOwnedGroup(c.name, c.owner));
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
    }
    EXPECT_EQ(count("SELECT COUNT(*) FROM G"), before);
}

// Bob and Cy each get a "Team" with a different id; acting as Cy, Bob's group can be neither
// renamed nor deleted, and deleting Cy's own leaves Bob's group and its one member in place.
TEST_F(Groups, TwoOwnersMayEachHaveAGroupOfTheSameNameAndEachActsOnlyOnItsOwn) {
    const qint32 bobs = group("Team", bob);
    gobjMyPreferences.lngUserID = cy; // "My Groups" of Cy
    gobjMyPreferences.intAdmin = 0;
    ASSERT_TRUE(addOwnedGroup("Team", cy));
    const qint32 cys = ownerGroupID("Team", cy);
    ASSERT_NE(cys, bobs);
    ASSERT_TRUE(addGroupMember(bob, bobs));
    EXPECT_EQ(boxes.texts().last(), "The group 'Team' has been added to your local group listing.");

    EXPECT_EQ(renameOwnedGroup(bobs, cy, "Mine"), GroupSave::Refused);
    EXPECT_FALSE(deleteOwnedGroup(bobs, cy));
    EXPECT_EQ(named("Team"), 2);

    boxes.messageAnswers = {BoxResult::Yes};
    ASSERT_TRUE(deleteOwnedGroup(cys, cy));
    EXPECT_EQ(ownerGroupID("Team", bob), bobs);
    EXPECT_EQ(memberships(bobs), 1);
    EXPECT_EQ(ownerGroups(cy).size(), 0);
}

// Changing only the letter case passes, even though the old name matches; the box quotes both
// names. "All" can be neither renamed, deleted nor have its members changed, and it keeps all
// three users.
TEST_F(Groups, ARenameOfLetterCaseAlonePassesAndAllNeverChanges) {
    const qint32 id = group("Sales", kGlobalGroupOwner);
    EXPECT_EQ(renameOwnedGroup(id, kGlobalGroupOwner, "SALES"), GroupSave::Saved);
    EXPECT_EQ(named("SALES"), 1);
    EXPECT_EQ(boxes.texts().last(), "The group Sales has been changed to SALES");

    const qint32 all = ownerGroupID("All", kGlobalGroupOwner);
    boxes.clear();
    EXPECT_EQ(renameOwnedGroup(all, kGlobalGroupOwner, "Everyone"), GroupSave::Refused);
    boxes.messageAnswers = {BoxResult::Yes};
    EXPECT_FALSE(deleteOwnedGroup(all, kGlobalGroupOwner));
    EXPECT_EQ(boxes.texts(), QStringList({"Cannot change the name of the group All.  This is a built in group",
                                          "Cannot delete the group All.  This is a built in group"}));
    EXPECT_EQ(saveGroupMemberLists(all, {}, {bob}), GroupSave::Refused);
    EXPECT_EQ(named("All"), 1);
    EXPECT_EQ(memberships(all), 3);
}

// The clash looks at every user's local groups, not only the administrator's own.
TEST_F(Groups, AGlobalNameTakenLocallyRenamesTheLocalGroupsToTheFirstFreeNumber) {
    // Bob and Cy both own "X", and Cy already owns "X_01". After the answer Yes, both local groups
    // move to "X_02", the first suffix free for every owner, and the new global "X" is the only
    // group left with that name.
    const qint32 bobs = group("X", bob);
    const qint32 cys = group("X", cy);
    group("X_01", cy);

    // Answering No refuses the global group and leaves both local groups named "X".
    boxes.messageAnswers = {BoxResult::No};
    EXPECT_FALSE(addOwnedGroup("X", kGlobalGroupOwner));
    EXPECT_EQ(named("X"), 2);

    boxes.messageAnswers = {BoxResult::Yes};
    ASSERT_TRUE(addOwnedGroup("X", kGlobalGroupOwner));
    EXPECT_EQ(ownerGroupID("X_02", bob), bobs);
    EXPECT_EQ(ownerGroupID("X_02", cy), cys);
    EXPECT_GE(ownerGroupID("X", kGlobalGroupOwner), 0);
    EXPECT_EQ(named("X"), 1);
}

TEST_F(Groups, WithNoFreeNumberNeitherTheLocalGroupsNorTheGlobalOneChange) {
    const qint32 bobs = group("Y", bob);
    // Pads to two digits, so 1 gives "Y_01"; with Y_01 to Y_99 all taken by Cy, no suffix is free
    // for Bob's "Y".
    for (int n = 1; n <= 99; ++n)
        ASSERT_TRUE(addGroup(QString("Y_%1").arg(n, 2, 10, QLatin1Char('0')), cy));
    const qint32 other = group("Other", kGlobalGroupOwner);
    const qint32 before = count("SELECT COUNT(*) FROM G");

    boxes.messageAnswers = {BoxResult::Yes};
    // The add and the rename are both refused even after Yes; the two boxes differ only in
    // "cannot" against "can not".
    EXPECT_FALSE(addOwnedGroup("Y", kGlobalGroupOwner));
    EXPECT_EQ(boxes.texts().last(), "No valid alternate name found for the local groups.  'Y' cannot be used.");
    boxes.messageAnswers = {BoxResult::Yes};
    EXPECT_EQ(renameOwnedGroup(other, kGlobalGroupOwner, "Y"), GroupSave::Refused);
    EXPECT_EQ(boxes.texts().last(), "No valid alternate name found for the local groups.  'Y' can not be used.");
    EXPECT_EQ(count("SELECT COUNT(*) FROM G"), before);
    EXPECT_EQ(ownerGroupID("Y", bob), bobs);
    EXPECT_EQ(named("Y"), 1);
    EXPECT_EQ(named("Other"), 1);
}

// The first list is the members the group should have and the second the users left out; the group
// afterwards holds exactly the first list.
TEST_F(Groups, MemberSavesWriteExactlyTheMovedUsers) {
    const qint32 id = group("Team", kGlobalGroupOwner);
    ASSERT_TRUE(addGroupMember(bob, id));

    // Bob out and back in: nothing to write.
    EXPECT_EQ(saveGroupMemberLists(id, {bob}, {admin, cy}), GroupSave::Saved);
    EXPECT_EQ(groupMemberIDs(id), QList<qint32>{bob});

    EXPECT_EQ(saveGroupMemberLists(id, {cy}, {admin, bob}), GroupSave::Saved);
    EXPECT_EQ(groupMemberIDs(id), QList<qint32>{cy});
    EXPECT_EQ(memberships(id), 1);
    EXPECT_EQ(boxes.texts().last(), "The group has been updated");
}

// With table M dropped the membership insert fails, so the save returns Failed and shows the error
// box.
TEST_F(Groups, AFailedMembershipInsertEndsTheSaveWithItsBox) {
    const qint32 id = group("Team", kGlobalGroupOwner);
    ASSERT_TRUE(executeSQL("DROP TABLE M"));
    boxes.clear();
    EXPECT_EQ(saveGroupMemberLists(id, {bob}, {}), GroupSave::Failed);
    EXPECT_EQ(boxes.texts().last(), "Error adding user to group.  Please try again.  If the problem persists, "
                                    "please contact your Network Administrator.");
}

} // namespace
