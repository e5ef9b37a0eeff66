/*
 * Tests the group window frmGroupControls, which play() opens for one owner and drives through
 * ModalDriver. Owner 0 opens the window titled "Global Group Controls", and Ann's id opens her
 * "Local Group Controls". The tests check which controls start enabled and which groups each list
 * offers. They cover an add and a rename, the question asked when members were moved before the
 * group changes, and a failed save. Group rows are stored directly with stored() before the window
 * opens.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/groups.h"
#include "admin/widgets/frmGroupControls.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "dictionary/namesortfield.h"
#include "startup/loadAdminSettings.h"

#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

namespace {

class GroupWindow : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        setNameSortField(false);
        gobjMyPreferences.mbNameLastFirst = false;
        ann = addUser("Ann", "Lee", QString(), 2);
        bob = addUser("Bob", "Day");
        setGlobalRecordsets();
        loadAdminSettings();
        gobjMyPreferences.lngUserID = ann;
        gobjMyPreferences.intAdmin = 2;
        boxes.clear();
    }
    // Opens the window of the owner and plays the user in it; Cancel closes what the action leaves open.
    static bool play(qint32 owner, const ModalDriver::Action& action) {
        // The step runs only if startUp shows the window, so play returns false for an owner the
        // session may not manage.
        ModalDriver driver({{"frmGroupControls", [action](QWidget* w) {
                                 action(w);
                                 if (w->isVisible())
                                     click(w, "cmdCancel");
                             }}});
        frmGroupControls::startUp(owner);
        return driver.finished();
    }
    // Stores the group directly with addGroup, requeries grsGroupNames, then returns the id found
    // for that name and owner.
    static qint32 stored(const QString& name, qint32 owner) {
        EXPECT_TRUE(addGroup(name, owner));
        grsGroupNames.requery();
        return ownerGroupID(name, owner);
    }
    static QComboBox* list(QWidget* w, const char* name) { return w->findChild<QComboBox*>(name); }
    static QListWidget* users(QWidget* w, const char* name) { return w->findChild<QListWidget*>(name); }
    static bool isOn(QWidget* w, const char* name) { return w->findChild<QWidget*>(name)->isEnabled(); }
    // findText returns -1 for a group that is not listed, which clears the selection instead of
    // picking another group.
    static void pick(QWidget* w, const char* name, const QString& group) {
        list(w, name)->setCurrentIndex(list(w, name)->findText(group));
    }
    // Collects every item of the combo, placeholder included, so a whole list can be compared in
    // one step.
    static QStringList entries(const QComboBox* box) {
        QStringList texts;
        for (int i = 0; i < box->count(); ++i)
            texts.append(box->itemText(i));
        return texts;
    }
    // Counts M rows of the group; a value that does not convert reads as -1.
    static qint32 members(qint32 id) {
        return gcnDatabase.query(QString("SELECT COUNT(*) FROM M WHERE M2 = %1").arg(id))
            ->value(0, 0)
            .toInt32()
            .value_or(-1);
    }

    qint32 ann = 0, bob = 0;
};

// Only global groups are listed for owner 0, so Bob's "Team" never appears; "All" can be neither
// removed nor renamed, and its two members are shown in a disabled list.
TEST_F(GroupWindow, OpensWithNothingPendingAndOnlyForItsOwner) {
    stored("Team", bob);
    const qint32 mine = stored("Mine", ann);
    EXPECT_TRUE(play(0, [](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Global Group Controls");
        EXPECT_TRUE(textsFit(w));
        EXPECT_EQ(entries(list(w, "cboGroupList")), QStringList({"<select group>", "All"}));
        for (const char* name : {"cmdAddGroup", "cmdRemoveGroup", "cmdUpdateGroup", "cmdApply", "txtGroupName"})
            EXPECT_FALSE(isOn(w, name)) << name;
        pick(w, "cboGroupList", "All");
        EXPECT_FALSE(isOn(w, "cmdRemoveGroup"));
        EXPECT_FALSE(isOn(w, "txtGroupName"));
        w->findChild<QTabWidget*>("tbsGroupControls")->setCurrentIndex(1);
        EXPECT_TRUE(textsFit(w));
        pick(w, "cboGroupList2", "All");
        EXPECT_EQ(users(w, "lstMembersOf")->count(), 2);
        EXPECT_FALSE(isOn(w, "lstMembersOf"));
        EXPECT_FALSE(isOn(w, "cmdAddUser"));
    }));
    EXPECT_TRUE(play(ann, [&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Local Group Controls");
        EXPECT_EQ(entries(list(w, "cboGroupList2")), QStringList({"<select group>", "Mine"}));
        // Item data holds the group id, which is how Ann's "Mine" is tied to its stored row.
        EXPECT_EQ(list(w, "cboGroupList2")->itemData(1).toInt(), mine);
    }));
    // Bob's window is refused for Ann's session, and the global window is refused once the level
    // drops to 1.
    EXPECT_FALSE(play(bob, [](QWidget*) {}));
    gobjMyPreferences.intAdmin = 1;
    EXPECT_FALSE(play(0, [](QWidget*) {}));
}

// Typing a name enables Add; after the add, both lists gain the group and the box empties, which
// turns Add off again.
TEST_F(GroupWindow, AddGroupIsEnabledByTypingAndTheNewGroupIsListedOnBothPages) {
    EXPECT_TRUE(play(ann, [](QWidget* w) {
        EXPECT_FALSE(isOn(w, "cmdAddGroup"));
        typeInto(w, "txtAddGroup", "Lunch");
        ASSERT_TRUE(isOn(w, "cmdAddGroup"));
        click(w, "cmdAddGroup");
        EXPECT_EQ(entries(list(w, "cboGroupList")), QStringList({"<select group>", "Lunch"}));
        EXPECT_EQ(entries(list(w, "cboGroupList2")), QStringList({"<select group>", "Lunch"}));
        EXPECT_TRUE(w->findChild<QLineEdit*>("txtAddGroup")->text().isEmpty());
        EXPECT_FALSE(isOn(w, "cmdAddGroup"));
    }));
    EXPECT_EQ(boxes.texts(), QStringList{"The group 'Lunch' has been added to your local group listing."});
}

// Ann's rename of her "Team" keeps its id under "Crew" and leaves Bob's "Team" unchanged.
TEST_F(GroupWindow, ARenameInMyGroupsLeavesAnotherOwnersGroupOfTheSameName) {
    const qint32 mine = stored("Team", ann);
    const qint32 bobs = stored("Team", bob);
    EXPECT_TRUE(play(ann, [](QWidget* w) {
        pick(w, "cboGroupList", "Team");
        typeInto(w, "txtGroupName", "Crew");
        ASSERT_TRUE(isOn(w, "cmdUpdateGroup"));
        click(w, "cmdUpdateGroup");
        EXPECT_EQ(entries(list(w, "cboGroupList")), QStringList({"<select group>", "Crew"}));
    }));
    grsGroupNames.requery();
    EXPECT_EQ(ownerGroupID("Crew", ann), mine);
    EXPECT_EQ(ownerGroupID("Team", bob), bobs);
}

// Add without a selected user only shows a box and leaves Apply off. With a moved member pending,
// Cancel keeps "Team" and its one member, while Yes saves that member and loads "Crew" empty.
TEST_F(GroupWindow, ChangingTheGroupWithMovedMembersAsksAndYesSavesAndReloads) {
    const qint32 team = stored("Team", 0);
    stored("Crew", 0);
    EXPECT_TRUE(play(0, [&](QWidget* w) {
        pick(w, "cboGroupList2", "Team");
        click(w, "cmdAddUser");
        EXPECT_EQ(boxes.texts().last(), "Please select a name to add to the group");
        EXPECT_FALSE(isOn(w, "cmdApply"));
        users(w, "lstRemainingUsers")->setCurrentRow(0);
        click(w, "cmdAddUser");
        ASSERT_TRUE(isOn(w, "cmdApply"));

        boxes.messageAnswers = {BoxResult::Cancel};
        pick(w, "cboGroupList2", "Crew");
        EXPECT_EQ(list(w, "cboGroupList2")->currentText(), "Team");
        EXPECT_EQ(users(w, "lstMembersOf")->count(), 1);

        boxes.messageAnswers = {BoxResult::Yes};
        pick(w, "cboGroupList2", "Crew");
        EXPECT_EQ(list(w, "cboGroupList2")->currentText(), "Crew");
        EXPECT_EQ(users(w, "lstMembersOf")->count(), 0);
        EXPECT_FALSE(isOn(w, "cmdApply"));
    }));
    EXPECT_EQ(members(team), 1);
}

// Dropping M makes the save behind Done fail, so the window stays open with the added member still
// listed and Apply still on.
TEST_F(GroupWindow, AFailedMemberSaveKeepsTheWindowOpenWithItsEdits) {
    stored("Team", 0);
    EXPECT_TRUE(play(0, [&](QWidget* w) {
        pick(w, "cboGroupList2", "Team");
        users(w, "lstRemainingUsers")->setCurrentRow(0);
        click(w, "cmdAddUser");
        ASSERT_TRUE(executeSQL("DROP TABLE M"));
        boxes.messageAnswers = {BoxResult::Yes};
        click(w, "cmdDone");
        EXPECT_TRUE(w->isVisible());
        EXPECT_EQ(users(w, "lstMembersOf")->count(), 1);
        EXPECT_TRUE(isOn(w, "cmdApply"));
    }));
}

} // namespace
