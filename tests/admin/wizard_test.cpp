/*
 * Tests the add-user wizard as driven through its steps by ModalDriver. The fixture adds two
 * groups with different owners, reloads the global recordsets and makes Ann the level-2 session
 * user. enabled() reads a button's state and items() lists a list widget's texts. The tests cover
 * a full walk that adds a partial administrator with groups, a duplicate name together with the
 * cancel question, and the choices offered to a session without full rights.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/widgets/frmAddUserWizard.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace {

class Wizard : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        ASSERT_TRUE(addGroup("Front Office", 0));
        // Only the group with owner 0 is expected in the available list below.
        ASSERT_TRUE(addGroup("Ann's own", 1));
        setGlobalRecordsets();
        gobjMyPreferences.lngUserID = addUser("Ann", "Lee", QString(), 2);
        gobjMyPreferences.intAdmin = 2;
    }
    static bool enabled(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name)->isEnabled(); }
    static QStringList items(QWidget* w, const char* name) {
        auto* list = w->findChild<QListWidget*>(name);
        QStringList texts;
        for (int i = 0; i < list->count(); ++i)
            texts << list->item(i)->text();
        return texts;
    }
};

TEST_F(Wizard, AFullAdministratorWalksTheStepsAndAddsAPartialAdministratorWithGroups) {
    ModalDriver driver({{"frmAddUserWizard", [](QWidget* w) {
                             auto* partial = w->findChild<QRadioButton*>("optPartial");
                             // For a full administrator, Partial is chosen first and Full is
                             // offered too.
                             EXPECT_TRUE(partial->isChecked());
                             EXPECT_EQ(partial->text(), "Partial Administrator User  (recommended)");
                             EXPECT_TRUE(w->findChild<QRadioButton*>("optFull")->isEnabled());
                             EXPECT_TRUE(textsFit(w));
                             EXPECT_FALSE(enabled(w, "cmdBack"));
                             EXPECT_FALSE(enabled(w, "cmdFinish"));
                             click(w, "cmdNext");
                             typeInto(w, "txtFirstName", "j");
                             typeInto(w, "txtMiddleInitial", "q");
                             typeInto(w, "txtLastName", "public");
                             // Initials are built in upper case from the first letters of the
                             // three names.
                             EXPECT_EQ(w->findChild<QLineEdit*>("txtInitials")->text(), "JQP");
                             // A semicolon in the e-mail is kept as typed, as the check after
                             // Finish shows.
                             typeInto(w, "txtEmail", "a;b@c");
                             click(w, "cmdNext");
                             EXPECT_TRUE(textsFit(w));
                             EXPECT_EQ(items(w, "lstAvailableGroups"), QStringList{"Front Office"});
                             // A new user starts as a member of All.
                             EXPECT_EQ(items(w, "lstMemberOf"), QStringList{"All"});
                             click(w, "cmdRemove"); // nothing selected
                             w->findChild<QListWidget*>("lstMemberOf")->setCurrentRow(0);
                             // Selecting All and removing it is refused with a box.
                             click(w, "cmdRemove"); // "All" stays
                             click(w, "cmdAdd");    // nothing selected
                             w->findChild<QListWidget*>("lstAvailableGroups")->setCurrentRow(0);
                             click(w, "cmdAdd");
                             EXPECT_EQ(items(w, "lstMemberOf"), QStringList({"All", "Front Office"}));
                             click(w, "cmdNext");
                             EXPECT_TRUE(enabled(w, "cmdFinish"));
                             EXPECT_FALSE(enabled(w, "cmdNext"));
                             EXPECT_TRUE(w->findChild<QPushButton*>("cmdFinish")->isDefault());
                             EXPECT_TRUE(textsFit(w));
                             click(w, "cmdFinish");
                         }}});
    frmAddUserWizard::normalWizard();
    EXPECT_TRUE(driver.finished());
    // Every box appears in the order it was raised: the three refusals on the group step, then the
    // success message.
    EXPECT_EQ(boxes.texts(),
              QStringList({"Please select a group to remove.", "The group 'All' cannot be removed.",
                           "Please select a group to add.", "The user, \"j public\" has been successfully added."}));
    const qint32 id = getUserID("j public");
    ASSERT_GE(id, 1);
    EXPECT_EQ(getUserAdminLevel("j public"), 1);
    EXPECT_EQ(getUserEmail("j public"), "a;b@c");
    // Two memberships are written: All and Front Office.
    EXPECT_EQ(gcnDatabase.query(QString("SELECT COUNT(*) FROM M WHERE M1 = %1").arg(id))->value(0, 0).toInt32(), 2);
}

TEST_F(Wizard, NamesAreCheckedOnLeavingStepTwoAndCancelAsks) {
    // Replies in order: OK to the duplicate-name box, No to the first cancel question, Yes to the
    // second.
    boxes.messageAnswers = {BoxResult::OK, BoxResult::No, BoxResult::Yes};
    ModalDriver driver({{"frmAddUserWizard", [](QWidget* w) {
                             click(w, "cmdNext");
                             typeInto(w, "txtFirstName", "Ann");
                             typeInto(w, "txtLastName", "Lee");
                             click(w, "cmdNext");
                             // The duplicate name keeps the wizard on the names step.
                             EXPECT_EQ(static_cast<frmAddUserWizard*>(w)->currentStep(), 2);
                             click(w, "cmdCancel");
                             // Answering No to the cancel question leaves the wizard open.
                             EXPECT_TRUE(w->isVisible());
                             click(w, "cmdCancel");
                         }}});
    frmAddUserWizard::normalWizard();
    EXPECT_EQ(boxes.texts(), QStringList({"The user: 'Ann Lee' already exists.",
                                          "Are you sure you wish to cancel the wizard without finishing?",
                                          "Are you sure you wish to cancel the wizard without finishing?"}));
    // Only Ann exists, so nothing was added.
    EXPECT_EQ(getUserCount(), 1);
}

TEST_F(Wizard, ASessionWithoutAFullAdministratorOffersTheStandardUserOnly) {
    // The session claims partial rights, so only the standard user type may be offered.
    gobjMyPreferences.intAdmin = 1;
    ModalDriver driver({{"frmAddUserWizard", [](QWidget* w) {
                             EXPECT_TRUE(w->findChild<QRadioButton*>("optStandard")->isChecked());
                             EXPECT_FALSE(w->findChild<QRadioButton*>("optPartial")->isEnabled());
                             EXPECT_FALSE(w->findChild<QRadioButton*>("optFull")->isEnabled());
                             w->findChild<QPushButton*>("cmdCancel")->click();
                         }}});
    // The Yes answers the cancel question raised by the click inside the driver.
    boxes.messageAnswers = {BoxResult::Yes};
    frmAddUserWizard::normalWizard();
    EXPECT_TRUE(driver.finished());
}

} // namespace
