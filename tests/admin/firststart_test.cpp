/*
 * Runs the start-up login, loginDefaultUser, on a workstation whose last user id is -1, with the
 * real wizard, default-user picker and password windows installed in place of the scripted ones.
 * ModalDriver fills in the Add User wizard and then chooses the default user in the picker, in
 * that order. The tests then check the boxes shown, the session fields the login set and the user
 * count.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmSetDefaultUser.h"
#include "admin/widgets/frmSetPassword.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "session/runstate.h"
#include "startup/widgets/currentuser.h"

#include <QComboBox>
#include <QDialog>
#include <QRadioButton>

namespace {

// The start-up opening the real windows, as the program installs them.
class FirstStart : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        gobjMyPreferences.lngUserID = -1; // a new workstation's last user
        gstrNameSortField = "E6";
        windows.required = [] { frmAddUserWizard::requiredWizard(); };
        windows.defaultUser = [](bool allowAdd) { return frmSetDefaultUser::setDefaultUser(allowAdd); };
        windows.password = [](qint32 id) { return frmSetPassword::modifyPassword(id); };
    }
    ScriptedStartupWindows windows;
    // Declared after windows, so it is built after the object it points to and is destroyed before
    // it.
    ScopedOverride<StartupWindows> installed{setStartupWindows, &windows};
};

// Returns a picker action that selects name and presses OK. An index below 1 means the name is
// missing (-1) or is the placeholder at 0; the test then fails, but the dialog is still closed
// with done(0) so the login does not wait on it forever.
ModalDriver::Action chooseUser(const QString& name) {
    return [name](QWidget* picker) {
        auto* names = picker->findChild<QComboBox*>("cboNames");
        const int index = names->findText(name);
        if (index < 1) {
            ADD_FAILURE() << name.toStdString() << " is not offered";
            names->setCurrentIndex(0);
            picker->close();
            static_cast<QDialog*>(picker)->done(0);
            return;
        }
        names->setCurrentIndex(index);
        // setCurrentIndex does not emit activated, which Qt emits only for a user's choice, so the
        // signal is emitted here the way a user's pick would emit it.
        emit names->activated(index);
        click(picker, "cmdOK");
    };
}

// From step 1: Ann Lee in "All", then Finish.
void addAnnLee(QWidget* wizard) {
    click(wizard, "cmdNext");
    typeInto(wizard, "txtFirstName", "Ann");
    typeInto(wizard, "txtLastName", "Lee");
    click(wizard, "cmdNext");
    click(wizard, "cmdNext");
    click(wizard, "cmdFinish");
}

// The boxes come in start-up order: no-user logins are off, the empty-database notice, the rule
// that the first user must be a full administrator, then the add. The login ends as Ann with
// intAdmin 2.
TEST_F(FirstStart, AnEmptyDatabaseGetsItsFirstUserAsFullAdministratorWhoLogsIn) {
    ASSERT_EQ(getUserCount(), 0);
    ModalDriver driver({
        {"frmAddUserWizard",
         [](QWidget* wizard) {
             // On an empty database Full is checked and the other two levels are disabled.
             auto* full = wizard->findChild<QRadioButton*>("optFull");
             EXPECT_TRUE(full->isChecked());
             EXPECT_EQ(full->text(), "Full Administrator User (required)");
             EXPECT_FALSE(wizard->findChild<QRadioButton*>("optPartial")->isEnabled());
             EXPECT_FALSE(wizard->findChild<QRadioButton*>("optStandard")->isEnabled());
             EXPECT_TRUE(textsFit(wizard));
             addAnnLee(wizard);
         }},
        {"frmSetDefaultUser", chooseUser("Ann Lee")},
    });
    EXPECT_TRUE(loginDefaultUser());
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(boxes.texts(), QStringList({
                                 "<NO USER> logins are disabled.",
                                 "There are no users set up in the database.  Click 'OK' to run the Add User Wizard.",
                                 "The first user set up in the database must have full administrative privileges in "
                                 "order to make changes for future user setups.",
                                 "The user, \"Ann Lee\" has been successfully added.",
                             }));
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, "Ann Lee");
    EXPECT_EQ(gobjMyPreferences.lngUserID, getUserID("Ann Lee"));
    EXPECT_GE(gobjMyPreferences.lngUserID, 1);
    EXPECT_EQ(gobjMyPreferences.intAdmin, 2);
    EXPECT_EQ(getUserCount(), 1); // a member of "All"
}

TEST_F(FirstStart, TheFirstUserIsNotMadeOverAnotherWorkstationsFirstUser) {
    // Between the empty-database check of the start and Finish, another workstation stores its first user:
    // this session has no administrator, so only a standard user may be added now.
    ModalDriver driver({
        {"frmAddUserWizard",
         [this](QWidget* wizard) {
             // Bob is stored only once the wizard is already open, after the start's count of
             // users and before Finish.
             addUser("Bob", "Day", QString(), 2);
             addAnnLee(wizard);
             // The first Finish is refused: the wizard goes back to step 1 with Standard chosen
             // and Full disabled, and the next clicks repeat the steps with that level.
             EXPECT_EQ(static_cast<frmAddUserWizard*>(wizard)->currentStep(), 1);
             EXPECT_TRUE(wizard->findChild<QRadioButton*>("optStandard")->isChecked());
             EXPECT_FALSE(wizard->findChild<QRadioButton*>("optFull")->isEnabled());
             click(wizard, "cmdNext");
             click(wizard, "cmdNext");
             click(wizard, "cmdNext");
             click(wizard, "cmdFinish");
         }},
        {"frmSetDefaultUser", chooseUser("Ann Lee")},
    });
    EXPECT_TRUE(loginDefaultUser());
    EXPECT_TRUE(driver.finished());
    EXPECT_TRUE(boxes.texts().contains("You may not add this type of user.  Please select another type of user."));
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, "Ann Lee");
    // Ann logs in, but with level 0, since the refused Full was replaced by Standard.
    EXPECT_EQ(gobjMyPreferences.intAdmin, 0);
}

} // namespace
