/*
 * Tests frmSetDefaultUser::setDefaultUser, the picker that returns the chosen display name or an
 * empty string. SetUp adds Cy Zed before Ann Lee, so a list that shows Ann first proves the order
 * comes from sorting, not from insertion. entries reads the combo box texts. choose selects an
 * entry and emits activated, as a real pick would. ModalDriver steps play the user, including a
 * nested wizard and the picker shown again afterwards.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/widgets/frmSetDefaultUser.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "session/classDBAdmin.h"
#include "session/runstate.h"

#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>

namespace {

class Picker : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        gstrNameSortField = "E6";
        addUser("Cy", "Zed");
        addUser("Ann", "Lee");
    }
    static QStringList entries(QWidget* picker) {
        auto* names = picker->findChild<QComboBox*>("cboNames");
        QStringList list;
        for (int i = 0; i < names->count(); ++i)
            list << names->itemText(i);
        return list;
    }
    static void choose(QWidget* picker, const QString& name) {
        auto* names = picker->findChild<QComboBox*>("cboNames");
        names->setCurrentIndex(names->findText(name));
        // setCurrentIndex alone does not emit activated, which Qt sends only for user picks. OK is
        // enabled once this signal arrives, as the cancel test checks.
        emit names->activated(names->currentIndex());
    }
};

TEST_F(Picker, ListsUsersInTheNameOrderAndReturnsTheChoice) {
    // The no-user option adds <NO USER> after the prompt entry, and mbNameLastFirst lists names as
    // "Last, First".
    gobjDBAdmin.bolNoUserEnabled = true;
    gobjMyPreferences.mbNameLastFirst = true;
    gstrNameSortField = "E9";
    ModalDriver driver(
        {{"frmSetDefaultUser", [](QWidget* picker) {
              EXPECT_EQ(entries(picker), QStringList({"<select user>", "<NO USER>", "Lee, Ann", "Zed, Cy"}));
              // OK stays disabled while <select user> is current. Add User is disabled in this
              // call, which passes false; the adding test passes true and presses it.
              EXPECT_FALSE(picker->findChild<QPushButton*>("cmdOK")->isEnabled());
              EXPECT_FALSE(picker->findChild<QPushButton*>("cmdAddUser")->isEnabled());
              EXPECT_TRUE(textsFit(picker));
              choose(picker, "Zed, Cy");
              click(picker, "cmdOK");
          }}});
    EXPECT_EQ(frmSetDefaultUser::setDefaultUser(false), "Zed, Cy");
}

TEST_F(Picker, CancelAsksAndNoKeepsTheChoice) {
    // The first cancel is answered No, so the dialog stays with Ann Lee chosen. The second is
    // answered Yes, so the picker returns an empty string even though a name was chosen.
    boxes.messageAnswers = {BoxResult::No, BoxResult::Yes};
    ModalDriver driver({{"frmSetDefaultUser", [](QWidget* picker) {
                             EXPECT_EQ(entries(picker), QStringList({"<select user>", "Ann Lee", "Cy Zed"}));
                             choose(picker, "Ann Lee");
                             click(picker, "cmdCancel");
                             EXPECT_TRUE(picker->isVisible());
                             EXPECT_TRUE(picker->findChild<QPushButton*>("cmdOK")->isEnabled());
                             click(picker, "cmdCancel");
                         }}});
    EXPECT_EQ(frmSetDefaultUser::setDefaultUser(true), "");
    EXPECT_EQ(boxes.texts(), QStringList(2, "Are you sure you want to cancel without selecting a default user?"));
}

TEST_F(Picker, AddingFromThePickerGivesAStandardUserOnly) {
    // Even a full administrator's session: whoever sits at the workstation can press the button.
    gobjMyPreferences.lngUserID = addUser("Adm", "In", QString(), 2);
    gobjMyPreferences.intAdmin = 2;
    // The steps run in order: the picker, then the wizard opened from it, then the picker shown
    // again once the wizard closes.
    ModalDriver driver({
        {"frmSetDefaultUser", [](QWidget* picker) { click(picker, "cmdAddUser"); }},
        {"frmAddUserWizard",
         [](QWidget* wizard) {
             EXPECT_TRUE(wizard->findChild<QRadioButton*>("optStandard")->isChecked());
             EXPECT_FALSE(wizard->findChild<QRadioButton*>("optPartial")->isEnabled());
             EXPECT_FALSE(wizard->findChild<QRadioButton*>("optFull")->isEnabled());
             click(wizard, "cmdNext");
             typeInto(wizard, "txtFirstName", "Dee");
             typeInto(wizard, "txtLastName", "New");
             click(wizard, "cmdNext");
             click(wizard, "cmdNext");
             click(wizard, "cmdFinish");
         }},
        {"frmSetDefaultUser",
         [](QWidget* picker) {
             // The new user is listed, but <select user> is current again, so the user must still
             // choose before OK.
             EXPECT_TRUE(entries(picker).contains("Dee New"));
             EXPECT_EQ(picker->findChild<QComboBox*>("cboNames")->currentText(), "<select user>");
             choose(picker, "Dee New");
             click(picker, "cmdOK");
         }},
    });
    EXPECT_EQ(frmSetDefaultUser::setDefaultUser(true), "Dee New");
    EXPECT_TRUE(driver.finished());
    // Level 0, the level StandardOnly allows, even though the session user is level 2.
    EXPECT_EQ(getUserAdminLevel("Dee New"), 0);
}

} // namespace
