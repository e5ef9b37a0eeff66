/*
 * Drives frmSetPassword::modifyPassword through a ModalDriver, which types into the dialog and
 * presses its buttons while the call blocks. Each test then checks the message box texts and what
 * was stored. SetUp adds Ann at level 2 with no password and Bob with one. It then loads the admin
 * settings and logs Ann in, so tests act as a level 2 session unless they change it. The typed
 * helper plays one attempt and cancels if the dialog stays open, so a refused attempt still
 * returns.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/passwordchange.h"
#include "admin/widgets/frmSetPassword.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"
#include "startup/loadAdminSettings.h"

#include <QLineEdit>

namespace {

class PasswordDialog : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        ann = addUser("Ann", "Lee", QString(), 2);
        bob = addUser("Bob", "Day", "Secret");
        loadAdminSettings();
        // The session fields are set after loadAdminSettings, so the test itself decides who is
        // logged in.
        gobjMyPreferences.lngUserID = ann;
        gobjMyPreferences.intAdmin = 2;
        gobjMyPreferences.strDefaultUser = "Ann Lee";
        boxes.clear();
    }
    // One try of the dialog: old, new and confirmation typed, then OK; Cancel closes a dialog still open.
    static ModalDriver::Action typed(const QString& old, const QString& newer, const QString& confirm) {
        return [=](QWidget* dialog) {
            typeInto(dialog, "txtOldPassword", old);
            typeInto(dialog, "txtNewPassword", newer);
            typeInto(dialog, "txtConfirmNewPassword", confirm);
            click(dialog, "cmdOK");
            // A refused attempt leaves the dialog open. Cancel then closes it, so modifyPassword
            // returns false and the step ends.
            if (dialog->isVisible())
                click(dialog, "cmdCancel");
        };
    }
    qint32 ann = 0;
    qint32 bob = 0;
};

TEST_F(PasswordDialog, ChecksInOrderAndStoresOnlyAVerifierOfTheTrimmedPassword) {
    struct Case {
        QString old, newer, confirm;
        QString box;
        bool stored;
    };
    // Each case shows exactly one box, in the order of the checks. First the confirmation: "abc"
    // against " abc" fails. Then the length after trimming: " ab " is 2 characters. Then the old
    // password, where "secret" does not match "Secret".
    const Case cases[] = {
        {"Secret", "abc", " abc", "The new password and confirmed new password do not match.", false},
        {"Secret", " ab ", " ab ", "The new password must be at least 3 characters.", false},
        {"secret", "abc", "abc", "Invalid password.", false}, // letter case counts
        {"", "abc", "abc", "Invalid password.", false},
        {"Secret", " New1 ", " New1 ", "The password has been updated successfully.", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box.toStdString());
        boxes.clear();
        // The driver is built before the blocking call, so its step is pending when the dialog
        // becomes the active modal window.
        ModalDriver driver({{"frmSetPassword", typed(c.old, c.newer, c.confirm)}});
        EXPECT_EQ(frmSetPassword::modifyPassword(bob), c.stored);
        EXPECT_TRUE(driver.finished());
        EXPECT_EQ(boxes.texts(), QStringList{c.box});
    }
    // The stored value is a verifier, not the text. "New1" matches it, so the spaces of " New1 "
    // were trimmed before it was made.
    const QString stored = freshPasswordVerifier(bob);
    EXPECT_TRUE(passwordverifier::isVerifier(stored));
    EXPECT_TRUE(checkUserPassword(bob, "New1")); // the shared list was requeried
    EXPECT_TRUE(passwordverifier::matches("New1", stored));
}

TEST_F(PasswordDialog, TheOldPasswordIsCheckedAgainstTheStoredOneNotACachedOne) {
    // Another workstation sets Ann's first password after this client last read the user list.
    ModalDriver driver(
        {{"frmSetPassword", [this](QWidget* dialog) {
              // The old password box is disabled because Ann had no password when the dialog
              // opened.
              EXPECT_FALSE(dialog->findChild<QLineEdit*>("txtOldPassword")->isEnabled());
              EXPECT_TRUE(textsFit(dialog));
              // The row is written directly, after the dialog has opened. Only a check that reads
              // the stored value sees it, so the empty old password must be refused.
              gcnDatabase.execute(
                  "UPDATE E SET E15 = \"" +
                  encodeForDB(Variant(passwordverifier::make("Theirs")), fieldE15.lngID, {}, {}, ann).toString() +
                  "\" WHERE E3 = " + QString::number(ann));
              typed("", "Mine", "Mine")(dialog);
          }}});
    EXPECT_FALSE(frmSetPassword::modifyPassword(ann));
    EXPECT_EQ(boxes.texts(), QStringList{"Invalid password."});
}

TEST_F(PasswordDialog, OwnPasswordIsRememberedAndTheDatabasePasswordReloadsTheSettings) {
    {
        ModalDriver driver({{"frmSetPassword", typed("", "Mine", "Mine")}});
        EXPECT_TRUE(frmSetPassword::modifyPassword(ann));
    }
    // Changing one's own password stores the new verifier in the preferences as well.
    EXPECT_EQ(gobjMyPreferences.strPassword, getUserPasswordVerifier(ann));
    EXPECT_TRUE(checkUserPassword(ann, "Mine"));
    const QString remembered = gobjMyPreferences.strPassword;
    {
        ModalDriver driver({{"frmSetPassword", [](QWidget* dialog) {
                                 // Id 0 is shown as <SYSTEM>, and its new password becomes the
                                 // database password checked below.
                                 EXPECT_EQ(dialog->findChild<QLineEdit*>("txtUser")->text(), "<SYSTEM>");
                                 typed("", "DbPass", "DbPass")(dialog);
                             }}});
        EXPECT_TRUE(frmSetPassword::modifyPassword(0));
    }
    EXPECT_TRUE(passwordverifier::matches("DbPass", gobjDBAdmin.strDBPassword));
    // Setting the database password leaves the remembered own password and Bob's stored verifier
    // alone.
    EXPECT_EQ(gobjMyPreferences.strPassword, remembered);
    EXPECT_TRUE(freshPasswordVerifier(bob).size() > 0); // no other row touched
}

// -1 is refused for anyone. A level 0 session may change neither another user's password nor the
// database one. None of these shows a box or a dialog, so no driver is set up.
TEST_F(PasswordDialog, RefusedWithoutShowingAnything) {
    EXPECT_FALSE(frmSetPassword::modifyPassword(-1));
    gobjMyPreferences.lngUserID = bob; // a standard user: his own password only
    gobjMyPreferences.intAdmin = 0;
    EXPECT_FALSE(frmSetPassword::modifyPassword(ann));
    EXPECT_FALSE(frmSetPassword::modifyPassword(0));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

} // namespace
