/*
 * Tests the user editor window frmEditUser against a fresh database that starts with two users,
 * Ann and Bob, and with Ann as the session's user. Most tests call run(), which opens the editor
 * and lets a lambda act inside it through ModalDriver. Each test then compares the message boxes,
 * in the order boxes recorded them, and reads columns of table E back through stored(). The boxes
 * object also hands out the scripted answers put in messageAnswers, one per question asked. The
 * last two tests call the save, delete and add functions directly or switch the database's
 * password setting, with no other setup.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/useredits.h"
#include "admin/widgets/frmEditUser.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "startup/loadAdminSettings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Fixture shared by every editor test; ann and bob hold the ids that SetUp gets back from addUser.
class Editor : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        // Both name settings are turned off so the combo lists names as "First Last", which is the
        // form choose() and the expected texts use.
        setNameSortField(false);
        gobjMyPreferences.mbNameLastFirst = false;
        ann = addUser("Ann", "Lee", QString(), 2);
        bob = addUser("Bob", "Day", "Secret");
        // Bob's E4 is set to 1 before the recordsets load; the clear-password test expects it
        // still reads "1" afterwards, and the apply test expects "0" once the checkbox is clicked
        // and saved.
        ASSERT_TRUE(executeSQL(QString("UPDATE E SET E4 = 1 WHERE E3 = %1").arg(bob)));
        // Called after the users are stored, and before the session fields are set, so the window
        // loads with both users in place.
        setGlobalRecordsets();
        loadAdminSettings();
        gobjMyPreferences.lngUserID = ann;
        gobjMyPreferences.intAdmin = 2;
        gobjMyPreferences.strDefaultUser = getUserName(ann);
        // Messages raised during setup are dropped so that every texts() comparison starts from an
        // empty list.
        boxes.clear();
    }
    // Opens the editor and plays the user in it; the action leaves it open or closed as it likes.
    static bool run(const ModalDriver::Action& action) {
        // The step runs only when a modal window named "frmEditUser" shows up, so the action never
        // runs if editUsers refuses to open the editor.
        ModalDriver driver({{"frmEditUser", [action](QWidget* w) {
                                 action(w);
                                 // Cancel closes whatever the action left open, so that editUsers
                                 // returns and the test can go on.
                                 if (w->isVisible())
                                     click(w, "cmdCancel");
                             }}});
        frmEditUser::editUsers();
        return driver.finished();
    }
    // Reads one column of Bob's or Ann's row and decodes it with the field's id, so values compare
    // as the strings the window wrote.
    static QString stored(qint32 id, const classTableFields& field) {
        return decodeFromDB(
                   gcnDatabase.query(QString("SELECT %1 FROM E WHERE E3 = %2").arg(field.strName).arg(id))->value(0, 0),
                   field.lngID)
            .toString();
    }
    // A result that does not convert to an integer reads as -1, which no expected count matches,
    // so the test fails instead of reading 0.
    static qint32 count(const QString& sql) { return gcnDatabase.query(sql)->value(0, 0).toInt32().value_or(-1); }
    static QComboBox* combo(QWidget* w, const char* name) { return w->findChild<QComboBox*>(name); }
    static QLineEdit* box(QWidget* w, const char* name) { return w->findChild<QLineEdit*>(name); }
    static QCheckBox* check(QWidget* w, const char* name) { return w->findChild<QCheckBox*>(name); }
    static bool enabled(QWidget* w, const char* name) { return w->findChild<QWidget*>(name)->isEnabled(); }
    static void choose(QWidget* w, const QString& name) {
        // An absent name gives findText -1, and setCurrentIndex(-1) leaves the combo with nothing
        // selected instead of picking another user.
        combo(w, "cboUserEdit")->setCurrentIndex(combo(w, "cboUserEdit")->findText(name));
    }
    qint32 ann = 0;
    qint32 bob = 0;
};

TEST_F(Editor, OpensOnTheAddTabWithTheEditFieldsEmptyAndOnlyForAFullAdministrator) {
    EXPECT_TRUE(run([](QWidget* w) {
        auto* tabs = w->findChild<QTabWidget*>("tbsUserControl");
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(tabs->tabText(0), "Add User ");
        EXPECT_TRUE(textsFit(w));
        EXPECT_EQ(combo(w, "cboAdminAdd")->currentText(), "Partial");
        // Index 1 is the edit page; its fit is checked separately because textsFit only looks at
        // what is laid out on the current page.
        tabs->setCurrentIndex(1);
        EXPECT_TRUE(textsFit(w));
        EXPECT_EQ(combo(w, "cboUserEdit")->currentText(), "<select user>");
        EXPECT_TRUE(box(w, "txtFirstNameEdit")->text().isEmpty());
        for (const char* name : {"txtFirstNameEdit", "cboAdminEdit", "chkEnablePasswordEdit", "cmdDelete", "cmdSave",
                                 "cmdClearPassword", "cmdSetPassword"})
            EXPECT_FALSE(enabled(w, name)) << name;
    }));
    // A stored level below full counts, whatever the session believes.
    ASSERT_TRUE(executeSQL(QString("UPDATE E SET E1 = 1 WHERE E3 = %1").arg(ann)));
    // Ann's stored E1 of 1 makes the editor refuse to open, even though the session's intAdmin is
    // still 2, so its step never runs and run returns false.
    EXPECT_FALSE(run([](QWidget*) {}));
}

// Traces three saves on Bob: the extension alone, then the last name together with the password
// checkbox, then the first name in lower case. Typing "Bobby" and then "Bob" again still leaves
// Save enabled.
TEST_F(Editor, ApplyWritesOnlyTheMarkedColumnsOfTheUserLoaded) {
    EXPECT_TRUE(run([&](QWidget* w) {
        choose(w, "Bob Day");
        EXPECT_TRUE(enabled(w, "cboAdminEdit"));
        EXPECT_TRUE(enabled(w, "cmdClearPassword"));
        typeInto(w, "txtFirstNameEdit", "Bobby");
        EXPECT_EQ(box(w, "txtInitialsEdit")->text(), "BD");
        typeInto(w, "txtFirstNameEdit", "Bob"); // typed back: no change of the name
        EXPECT_TRUE(enabled(w, "cmdSave"));
        typeInto(w, "txtExtensionEdit", "555");
        click(w, "cmdSave");
        // After a save the loaded values count as unchanged again, so Save stays off until the
        // next edit.
        EXPECT_FALSE(enabled(w, "cmdSave"));
        typeInto(w, "txtLastNameEdit", "Dayton");
        check(w, "chkEnablePasswordEdit")->click();
        EXPECT_FALSE(enabled(w, "cmdSetPassword"));
        click(w, "cmdSave");
        EXPECT_EQ(combo(w, "cboUserEdit")->currentText(), "Bob Dayton");
        typeInto(w, "txtFirstNameEdit", "bob"); // letter case alone passes the name check
        click(w, "cmdSave");
    }));
    // The second box still says "Bob Day" because it names the user as he was before that save
    // renamed him; only the third box shows "Bob Dayton".
    EXPECT_EQ(boxes.texts(),
              QStringList({"The user, \"Bob Day\" has been updated", "The user, \"Bob Day\" has been updated",
                           "The user, \"Bob Dayton\" has been updated"}));
    // E5 holds the "555" typed into the extension box; the remaining columns below show the
    // lower-case first name carried into E6 and into the "Last, First" form in E9.
    EXPECT_EQ(stored(bob, fieldE5), "555");
    EXPECT_EQ(stored(bob, fieldE7), "bob");
    EXPECT_EQ(stored(bob, fieldE6), "bob Dayton");
    EXPECT_EQ(stored(bob, fieldE9), "Dayton, bob");
    EXPECT_EQ(stored(bob, fieldE4), "0");
    // E15 is empty after the checkbox was turned off and saved, and Ann's row stays untouched by
    // every save made on Bob.
    EXPECT_EQ(stored(bob, fieldE15), "");
    EXPECT_EQ(stored(ann, fieldE6), "Ann Lee");
}

TEST_F(Editor, ChoosingAnotherUserWithPendingEditsAsksYesNoCancel) {
    EXPECT_TRUE(run([&](QWidget* w) {
        choose(w, "Bob Day");
        typeInto(w, "txtExtensionEdit", "555");
        // Cancel keeps Bob loaded with his unsaved extension still in the box; No then drops the
        // edit and loads Ann; Yes saves Ann's "777" before loading Bob.
        boxes.messageAnswers = {BoxResult::Cancel};
        choose(w, "Ann Lee");
        EXPECT_EQ(combo(w, "cboUserEdit")->currentText(), "Bob Day");
        EXPECT_EQ(box(w, "txtExtensionEdit")->text(), "555");
        boxes.messageAnswers = {BoxResult::No};
        choose(w, "Ann Lee");
        EXPECT_EQ(box(w, "txtFirstNameEdit")->text(), "Ann");
        // Nobody changes his own level or deletes himself.
        EXPECT_FALSE(enabled(w, "cboAdminEdit"));
        EXPECT_FALSE(enabled(w, "cmdDelete"));
        typeInto(w, "txtExtensionEdit", "777");
        boxes.messageAnswers = {BoxResult::Yes};
        choose(w, "Bob Day");
        EXPECT_EQ(box(w, "txtFirstNameEdit")->text(), "Bob");
        // Save is off because Bob has just been loaded and has no edits yet.
        EXPECT_FALSE(enabled(w, "cmdSave"));
    }));
    const QString ask = "Do you want to save the changes made to: '%1'";
    EXPECT_EQ(boxes.texts(), QStringList({ask.arg("Bob Day"), ask.arg("Bob Day"), ask.arg("Ann Lee"),
                                          "The user, \"Ann Lee\" has been updated"}));
    EXPECT_EQ(boxes.messages.first().buttons, BoxButtons::YesNoCancel);
    // Bob's extension was never written, because his edit was given up with No; only Ann's save
    // reached the database.
    EXPECT_EQ(stored(bob, fieldE5), "");
    EXPECT_EQ(stored(ann, fieldE5), "777");
}

// The first Add, with no first name, fails with "Invalid First Name"; "cy" passes in lower case
// while its initials come out as "CP"; a second "Bob Day" is refused as a duplicate.
TEST_F(Editor, AddsAMemberOfAllAloneAndRefusesEmptyAndTakenNames) {
    EXPECT_TRUE(run([&](QWidget* w) {
        typeInto(w, "txtLastNameAdd", "Park");
        click(w, "cmdAdd");
        typeInto(w, "txtFirstNameAdd", "cy");
        EXPECT_EQ(box(w, "txtInitialsAdd")->text(), "CP");
        combo(w, "cboAdminAdd")->setCurrentText("Full");
        click(w, "cmdAdd");
        EXPECT_TRUE(box(w, "txtFirstNameAdd")->text().isEmpty());
        // At least 1, because index 0 of the edit list is the "<select user>" entry.
        EXPECT_GE(combo(w, "cboUserEdit")->findText("cy Park"), 1);
        typeInto(w, "txtFirstNameAdd", "Bob");
        typeInto(w, "txtLastNameAdd", "Day");
        click(w, "cmdAdd");
    }));
    EXPECT_EQ(boxes.texts(), QStringList({"Invalid First Name", "The user, \"cy Park\" has been successfully added.",
                                          "The user: 'Bob Day' already exists."}));
    EXPECT_EQ(boxes.messages.first().icon, BoxIcon::None);
    const qint32 cy = getUserID("cy Park");
    ASSERT_GE(cy, 1);
    EXPECT_EQ(stored(cy, fieldE1), "2");
    EXPECT_EQ(stored(cy, fieldE8), "CP");
    // Cy gets exactly one row in M; E holds three rows because the duplicate Bob Day was never
    // inserted.
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM M WHERE M1 = %1").arg(cy)), 1);
    EXPECT_EQ(count("SELECT COUNT(*) FROM E"), 3);
}

// The first answer No keeps Bob; the second click, with the scripted No used up, deletes him, and
// the editor goes back to "<select user>" with the edit fields off.
TEST_F(Editor, DeletesAnotherUserAfterTheQuestion) {
    EXPECT_TRUE(run([&](QWidget* w) {
        choose(w, "Bob Day");
        boxes.messageAnswers = {BoxResult::No};
        click(w, "cmdDelete");
        EXPECT_EQ(count("SELECT COUNT(*) FROM E"), 2);
        click(w, "cmdDelete");
        EXPECT_EQ(combo(w, "cboUserEdit")->findText("Bob Day"), -1);
        EXPECT_EQ(combo(w, "cboUserEdit")->currentText(), "<select user>");
        EXPECT_FALSE(enabled(w, "txtFirstNameEdit"));
    }));
    EXPECT_EQ(boxes.texts().last(), "The user 'Bob Day' has been deleted.");
    EXPECT_EQ(count(QString("SELECT COUNT(*) FROM E WHERE E3 = %1").arg(bob)), 0);
}

// Clearing writes at once, without Save: after No, E15 is still set; after the second click it is
// empty while Save stays off and E4 keeps its "1".
TEST_F(Editor, ClearPasswordEmptiesTheStoredVerifierAtOnceAfterTheQuestion) {
    EXPECT_TRUE(run([&](QWidget* w) {
        choose(w, "Bob Day");
        boxes.messageAnswers = {BoxResult::No};
        click(w, "cmdClearPassword");
        EXPECT_FALSE(stored(bob, fieldE15).isEmpty());
        click(w, "cmdClearPassword");
        EXPECT_FALSE(enabled(w, "cmdSave"));
    }));
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to clear the user password for \"Bob Day\"?",
                                          "Are you sure you want to clear the user password for \"Bob Day\"?",
                                          "The password has been cleared."}));
    EXPECT_EQ(boxes.messages.first().icon, BoxIcon::Question);
    EXPECT_EQ(stored(bob, fieldE15), "");
    EXPECT_EQ(stored(bob, fieldE4), "1");
}

// Calls the functions the window uses, with no window, to show that each one checks the session's
// rights itself. bolAdmin marks lngAdmin as a column to write.
TEST_F(Editor, TheRightsAreCheckedWhereTheChangeIsMade) {
    UserEdits demote;
    demote.values.lngAdmin = 0;
    demote.bolAdmin = true;
    // Ann may neither change her own level nor delete herself, even as a full administrator.
    EXPECT_EQ(saveUserEdits(ann, demote), UserChangeOutcome::NotAllowed);
    EXPECT_EQ(deleteUserAsAdministrator(ann), UserChangeOutcome::NotAllowed);
    EXPECT_EQ(saveUserEdits(bob, demote), UserChangeOutcome::Done);
    // With the session's level dropped to 1, every change to Bob and the add of Cy are refused;
    // afterwards E still holds two rows and Ann's E1 still reads "2".
    gobjMyPreferences.intAdmin = 1;
    EXPECT_EQ(saveUserEdits(bob, demote), UserChangeOutcome::NotAllowed);
    EXPECT_EQ(deleteUserAsAdministrator(bob), UserChangeOutcome::NotAllowed);
    EXPECT_EQ(clearUserPassword(bob), UserChangeOutcome::NotAllowed);
    NewUser user;
    user.strFirstName = "Cy";
    user.strLastName = "Park";
    EXPECT_EQ(addUserAsAdministrator(user).outcome, AddUserOutcome::NotAllowed);
    EXPECT_EQ(count("SELECT COUNT(*) FROM E"), 2);
    EXPECT_EQ(stored(ann, fieldE1), "2");
}

TEST_F(Editor, TheDatabasesPasswordSettingRulesBothPasswordBoxes) {
    struct Case {
        qint32 setting;
        bool addChecked, addEnabled, editChecked, editEnabled;
    };
    // Per setting: 0 leaves both boxes free, 1 checks both and locks them, 2 unchecks both and
    // locks them; the edit box is read after Bob is loaded.
    const Case cases[] = {{0, false, true, true, true}, {1, true, false, true, false}, {2, false, false, false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.setting);
        gobjDBAdmin.intPasswordSettings = c.setting;
        EXPECT_TRUE(run([&](QWidget* w) {
            EXPECT_EQ(check(w, "chkEnablePasswordAdd")->isChecked(), c.addChecked);
            EXPECT_EQ(check(w, "chkEnablePasswordAdd")->isEnabled(), c.addEnabled);
            choose(w, "Bob Day");
            EXPECT_EQ(check(w, "chkEnablePasswordEdit")->isChecked(), c.editChecked);
            EXPECT_EQ(check(w, "chkEnablePasswordEdit")->isEnabled(), c.editEnabled);
        }));
    }
}

} // namespace
