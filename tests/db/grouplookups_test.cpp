/*
 * Checks the lookups by name and id over the shared group, holiday and note recordsets. A group
 * owned by user 0 counts as global; any other is local to its owner. getMyGroupID matches only
 * groups owned by gobjMyPreferences.lngUserID, and getGlobalGroupID only those owned by 0. Note
 * lookups answer only for notes addressed to the current user. Every lookup gives its failure
 * value when the recordsets are reset or closed.
 */
#include "shareddatabase.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "session/classMyPreferences.h"

namespace {

// The global groups "All" and "Sales"; a local group "Team" of Ann and one of Bob, Bob's created first;
// Ann's local group with an apostrophe; a holiday; a note to Ann and one to Bob.
class GroupLookups : public SharedDatabaseTest {
protected:
    void SetUp() override {
        SharedDatabaseTest::SetUp();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "Ray");
        sales = addGroupOwnedBy("Sales", 0);
        bobsTeam = addGroupOwnedBy("Team", bob);
        annsTeam = addGroupOwnedBy("Team", ann);
        annsOwn = addGroupOwnedBy("Ann's \"best\"", ann);
        newYear = addHoliday("New Year's Day", "01/01/2004", "01/01/2004");
        toAnn = addNote(ann, "Call \"Bob\" at 3, it's urgent");
        toBob = addNote(bob, "For Bob");
        // Ann is the current user, so getMyGroupID and the note lookups answer for her.
        gobjMyPreferences.lngUserID = ann;
        // Reopens the shared recordsets so they hold the rows just added.
        requery();
    }
    qint32 ann = 0, bob = 0, sales = 0, bobsTeam = 0, annsTeam = 0, annsOwn = 0, newYear = 0, toAnn = 0, toBob = 0;
};

TEST_F(GroupLookups, GroupsByNameTellGlobalFromLocalByTheOwner) {
    // All is global, so getMyGroupID gives -1 for it while Ann is current; Team is local, so
    // getGlobalGroupID gives -1 and getMyGroupID finds Ann's Team instead of the first.
    const struct {
        QString name;
        qint32 id, owner, mine, global;
    } cases[] = {
        // name                  getGroupID  getGroupOwnerID  getMyGroupID  getGlobalGroupID
        {"All", kAll, 0, -1, kAll},
        {"Sales", sales, 0, -1, sales},
        {"  Sales ", sales, 0, -1, sales},     // blanks trimmed by the coder
        {"Team", bobsTeam, bob, annsTeam, -1}, // the first of the name, whoever owns it
        {"Ann's \"best\"", annsOwn, ann, annsOwn, -1},
        {"Nothing", -1, -1, -1, -1},
        {"", -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name.toStdString());
        EXPECT_EQ(getGroupID(c.name), c.id);
        EXPECT_EQ(getGroupOwnerID(c.name), c.owner);
        EXPECT_EQ(getMyGroupID(c.name), c.mine);
        EXPECT_EQ(getGlobalGroupID(c.name), c.global);
    }
    // An unknown id and a negative one both give the empty name.
    EXPECT_EQ(getGroupName(annsOwn), "Ann's \"best\"");
    EXPECT_EQ(getGroupName(9999), "");
    EXPECT_EQ(getGroupName(-1), "");
}

TEST_F(GroupLookups, MyGroupsOfTheSpecialUsers) {
    gobjMyPreferences.lngUserID = -1; // <NO USER> owns nothing
    EXPECT_EQ(getMyGroupID("All"), -1);
    EXPECT_EQ(getMyGroupID("Team"), -1);
    gobjMyPreferences.lngUserID = 0; // <SYSTEM> owns the global groups
    EXPECT_EQ(getMyGroupID("All"), kAll);
    // <SYSTEM> owns the global groups, so getMyGroupID finds them for that user.
    EXPECT_EQ(getMyGroupID("Sales"), sales);
}

TEST_F(GroupLookups, HolidaysByName) {
    EXPECT_EQ(getHolidayID("New Year's Day"), newYear);
    // Holiday names match regardless of case.
    EXPECT_EQ(getHolidayID("new year's day"), newYear);
    EXPECT_EQ(getHolidayID("Christmas"), -1);
}

TEST_F(GroupLookups, NotesOfTheCurrentUserOnly) {
    EXPECT_EQ(getNoteRecipientID(toAnn), ann);
    EXPECT_EQ(getNoteMessage(toAnn), "Call \"Bob\" at 3, it's urgent");
    // A note to another user looks the same as a missing id: recipient -3 and empty text.
    EXPECT_EQ(getNoteRecipientID(toBob), -3);
    EXPECT_EQ(getNoteMessage(toBob), "");
    EXPECT_EQ(getNoteRecipientID(9999), -3);
    EXPECT_EQ(getNoteMessage(9999), "");
}

TEST_F(GroupLookups, OfflineAndClosedRecordsetsGiveTheFailureValues) {
    // A reset leaves the recordsets open and empty; closing them is the second case. Both must
    // give -1 for ids, the empty name and -3 for the note recipient.
    for (const bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "offline");
        resetGlobalRecordsets();
        if (closed)
            for (Recordset* rs : {&grsGroupNames, &grsHolidays, &grsNotes})
                rs->close();
        EXPECT_EQ(getGroupID("All"), -1);
        EXPECT_EQ(getGroupOwnerID("All"), -1);
        EXPECT_EQ(getMyGroupID("Team"), -1);
        EXPECT_EQ(getGlobalGroupID("All"), -1);
        EXPECT_EQ(getGroupName(kAll), "");
        EXPECT_EQ(getHolidayID("New Year's Day"), -1);
        EXPECT_EQ(getNoteRecipientID(toAnn), -3);
        EXPECT_EQ(getNoteMessage(toAnn), "");
    }
}

} // namespace
