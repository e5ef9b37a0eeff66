/*
 * Tests the form a user fills in to ask an approver for vacation: the approver list taken from the
 * approval group or from everyone, Submit enabled once an approver is chosen, the memo box,
 * showRequest returning the open window, the values a submitted request stores, rejection of
 * reversed dates and of a deleted approver, and closing when the vacation system goes off. SetUp
 * becomes cy; TearDown closes and deletes the form if it still exists, through a QPointer, since a
 * submit or the switch-off may already have closed it.
 */
#include "vacationfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "session/classDBAdmin.h"
#include "support/textfit.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "vacation/widgets/frmSendVacationRequest.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class RequestFormTest : public VacationTest {
protected:
    void SetUp() override {
        VacationTest::SetUp();
        become(cy);
    }
    void TearDown() override {
        if (form)
            form->formClose();
        delete form.data();
        VacationTest::TearDown();
    }
    void open() {
        form = frmSendVacationRequest::showRequest();
        ASSERT_TRUE(form);
    }
    template <class T> T* child(const char* name) const { return form->findChild<T*>(name); }
    QStringList approvers() const {
        QStringList names;
        // The list includes the "<select user>" placeholder at index 0.
        for (int i = 0; i < child<QComboBox>("cboTo")->count(); ++i)
            names << child<QComboBox>("cboTo")->itemText(i);
        return names;
    }
    void choose(const QString& name) const {
        QComboBox* list = child<QComboBox>("cboTo");
        list->setCurrentIndex(list->findText(name));
    }
    void period(const QDate& from, const QDate& to) const {
        child<QDateEdit>("dtpFrom")->setDate(from);
        child<QDateEdit>("dtpTo")->setDate(to);
    }

    QPointer<frmSendVacationRequest> form;
};

TEST_F(RequestFormTest, SendsTheRequestToTheChosenApproverWithFixedFormDates) {
    open();
    EXPECT_EQ(form->windowTitle(), "Vacation Request");
    EXPECT_TRUE(textsFit(form));
    EXPECT_EQ(approvers(), QStringList({"<select user>", "Ray, Bob"}));
    EXPECT_EQ(child<QLabel>("lblMessage")->text(), "Message to \"<select user>\":");
    EXPECT_FALSE(child<QPushButton>("cmdSubmit")->isEnabled());
    EXPECT_EQ(child<QLineEdit>("txtFrom")->text(), "Fox, Cy");
    EXPECT_TRUE(child<QLineEdit>("txtFrom")->isReadOnly());
    EXPECT_FALSE(child<QLineEdit>("txtMemo")->isEnabled());
    EXPECT_EQ(child<QDateEdit>("dtpFrom")->date(), QDate(2024, 5, 6));

    choose("Ray, Bob");
    EXPECT_EQ(child<QLabel>("lblMessage")->text(), "Message to \"Ray, Bob\":");
    EXPECT_TRUE(child<QPushButton>("cmdSubmit")->isEnabled());
    // The same day for both ends is a period; a memo typed and then unticked is still stored.
    period(QDate(2024, 7, 1), QDate(2024, 7, 1));
    child<MultiLineTextBox>("txtMessage")->setText("Beach week");
    child<QCheckBox>("chkSetMemo")->setChecked(true);
    EXPECT_TRUE(child<QLineEdit>("txtMemo")->isEnabled());
    child<QLineEdit>("txtMemo")->setText("Away");
    child<QCheckBox>("chkSetMemo")->setChecked(false);
    EXPECT_EQ(child<QLineEdit>("txtMemo")->text(), "Away");

    // Showing it again brings back the same window with what was typed.
    EXPECT_EQ(frmSendVacationRequest::showRequest(), form.data());
    form->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The vacation request has been sent."});
    // The request is stored from cy to bob with both dates as "07/01/2024" and the memo "Away",
    // although its box was unticked.
    EXPECT_EQ(rows("SELECT V2, V11, V8, V10, V5, V7, V6, V4 FROM V", bob),
              QStringList{QString("%1|%2|07/01/2024|07/01/2024|Beach week|0|0|Away").arg(cy).arg(bob)});
    EXPECT_EQ(pass.passes, 1);
    EXPECT_TRUE(!form || !form->isLoaded());
}

TEST_F(RequestFormTest, WithoutAnExistingApprovalGroupEveryoneIsOffered) {
    // A group of -1 and a group 999 that does not exist both offer every employee, the requester
    // included.
    for (const qint32 group : {-1, 999}) {
        gobjDBAdmin.lngVacationApprovalGroup = group;
        open();
        EXPECT_EQ(approvers(), QStringList({"<select user>", "Fox, Cy", "Lee, Ann", "Ray, Bob"})) << group;
        // Closing between rounds keeps showRequest from handing back the window with the previous
        // list.
        form->formClose();
    }
}

TEST_F(RequestFormTest, RefusesReversedDatesAndAnApproverDeletedMeanwhile) {
    open();
    // Shown so the focus check on dtpTo runs on a visible window.
    form->show();
    choose("Ray, Bob");
    period(QDate(2024, 7, 2), QDate(2024, 7, 1));
    form->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(),
              QStringList{"The vacation 'From' date must be the same, or earlier, than the vacation 'To' date."});
    // After the reversed-dates refusal, focus moves to the To date.
    EXPECT_EQ(form->focusWidget(), child<QDateEdit>("dtpTo"));

    boxes.clear();
    period(QDate(2024, 7, 1), QDate(2024, 7, 2));
    // The approver is deleted after being chosen, so the submit is refused, nothing is stored and
    // the form stays loaded.
    ASSERT_TRUE(deleteEmployee(bob));
    form->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Please select a valid recipient."});
    EXPECT_EQ(count("V"), 0);
    EXPECT_TRUE(form->isLoaded());
}

TEST_F(RequestFormTest, ClosesWhenTheVacationSystemIsSwitchedOff) {
    open();
    // A refresh while the system is on keeps the form; after the switch-off it closes, and
    // instance() is null.
    form->formRefresh();
    EXPECT_TRUE(form->isLoaded());
    gobjDBAdmin.mbEnableVacationSystem = false;
    form->formRefresh();
    EXPECT_TRUE(!form || !form->isLoaded());
    EXPECT_EQ(frmSendVacationRequest::instance(), nullptr);
}

} // namespace
