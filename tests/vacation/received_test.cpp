/*
 * Tests the window a recipient uses to answer a vacation request: opening it only for one of the
 * user's own requests, approving, denying, the approval group's membership checked at submit time,
 * a requester removed meanwhile, a failed note followed by a second submit, and deleting the
 * request. SetUp resets the static window count, stores one request from cy to bob and becomes
 * bob. Each window opened is remembered, so TearDown closes and deletes those that still exist.
 * Checks read stored rows with rows() and count() on tables W, V and N.
 */
#include "vacationfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "session/classDBAdmin.h"
#include "support/textfit.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "vacation/widgets/frmReceivedVacationRequest.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>

namespace {

class ReceivedRequestTest : public VacationTest {
protected:
    void SetUp() override {
        VacationTest::SetUp();
        // The count is static and returned by reference, so it is zeroed here to keep earlier
        // tests' windows out of the checks.
        frmReceivedVacationRequest::glngVRWindowCount() = 0;
        // The from date "7/1/2024" is not zero-padded, so the tests can tell where the request's
        // own text is kept and where a padded date is written.
        request = addRequest(cy, bob, "7/1/2024", "07/05/2024", "Beach week", 1, "Away");
        become(bob);
    }
    void TearDown() override {
        // Windows that closed and deleted themselves after a submit leave null pointers and are
        // skipped.
        for (const QPointer<frmReceivedVacationRequest>& window : windows)
            if (window) {
                window->formClose();
                delete window.data();
            }
        VacationTest::TearDown();
    }
    frmReceivedVacationRequest* open(qint32 id) {
        frmReceivedVacationRequest* window = frmReceivedVacationRequest::openVR(id);
        // Failed opens add null entries too; TearDown skips them.
        windows << window;
        return window;
    }
    static void decide(frmReceivedVacationRequest* window, const char* option, const QString& reply = QString()) {
        window->findChild<QRadioButton*>(option)->setChecked(true);
        window->findChild<MultiLineTextBox*>("txtReplyMessage")->setText(reply);
    }
    // Expectations compare these rows with their columns joined by '|'.
    QStringList notes() const { return rows("SELECT N2, N8, N6, N4, N5 FROM N", cy); }
    QStringList schedule() const { return rows("SELECT W7, W10, W1, W5, W4, W3, W8 FROM W"); }

    qint32 request = 0;
    QList<QPointer<frmReceivedVacationRequest>> windows;
};

TEST_F(ReceivedRequestTest, OpeningShowsTheRequestAndMarksItRead) {
    frmReceivedVacationRequest* window = open(request);
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(textsFit(window));
    EXPECT_EQ(window->windowTitle(), "Received Vacation Request");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtFrom")->text(), "Fox, Cy");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtTimeFrom")->text(), "7/1/2024");
    EXPECT_EQ(window->findChild<QLineEdit*>("txtTimeTo")->text(), "07/05/2024");
    EXPECT_EQ(window->findChild<MultiLineTextBox*>("txtMessage")->text(), "Beach week");
    EXPECT_FALSE(window->findChild<QLineEdit*>("txtAutoMemo")->isVisible());
    // Opening the request sets its V6 to 1.
    EXPECT_EQ(rows("SELECT V6 FROM V"), QStringList{"1"});
    EXPECT_EQ(frmReceivedVacationRequest::glngVRWindowCount(), 1);

    // An id that is not among the user's requests opens nothing and is not counted.
    EXPECT_EQ(open(request + 1), nullptr);
    const qint32 others = addRequest(cy, ann, "07/01/2024", "07/02/2024");
    EXPECT_EQ(open(others), nullptr);
    EXPECT_EQ(frmReceivedVacationRequest::glngVRWindowCount(), 1);
    // Closing takes the count from 1 back to 0.
    window->formClose();
    EXPECT_EQ(frmReceivedVacationRequest::glngVRWindowCount(), 0);
}

TEST_F(ReceivedRequestTest, ApprovalBooksTheRequesterNotesHimAndDeletesTheRequest) {
    frmReceivedVacationRequest* window = open(request);
    ASSERT_TRUE(window);
    // Submit with neither option chosen is refused, and nothing is written.
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The request must be either approved or denied."});
    EXPECT_EQ(count("W") + count("N"), 0);

    boxes.clear();
    decide(window, "optApproved", "Have fun.");
    // Submit may close and delete the window, so the final check uses a guard that accepts a
    // deleted or an unloaded window.
    const QPointer<frmReceivedVacationRequest> guard = window;
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The vacation has been added to the vacation calendar.  A confirmation "
                                         "note has been sent to Fox, Cy"});
    // The request's own dates, in whatever form it holds them, are booked "mm/dd/yyyy".
    EXPECT_EQ(schedule(), QStringList{QString("%1|%2|07/01/2024|07/05/2024|1|Away|0").arg(cy).arg(bob)});
    // The note goes from bob to cy, keeps the request's dates as it holds them, and appends the
    // reply after a "Message from Ray, Bob:" line.
    EXPECT_EQ(notes(), QStringList{QString("%1|%2|RE: Vacation Request|Your vacation request for the period of "
                                           "7/1/2024 to 07/05/2024 has been approved.\r\n\r\nMessage from Ray, "
                                           "Bob:\r\nHave fun.|0")
                                       .arg(bob)
                                       .arg(cy)});
    EXPECT_EQ(count("V"), 0);
    // The shared recordset is emptied at once, not on a later refresh.
    EXPECT_EQ(grsVacationRequests.recordCount(), 0) << "gone from the lists at once";
    EXPECT_EQ(pass.passes, 1);
    EXPECT_TRUE(!guard || !guard->isLoaded());
}

// Denial writes a note but no W row, and the request is deleted.
TEST_F(ReceivedRequestTest, DenialOnlyNotesAndDeletes) {
    frmReceivedVacationRequest* window = open(request);
    ASSERT_TRUE(window);
    decide(window, "optDenied");
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"You have denied the vacation request.  A message has been sent to Fox, Cy"});
    EXPECT_EQ(count("W"), 0);
    EXPECT_EQ(rows("SELECT N4 FROM N", cy),
              QStringList{"Your vacation request for the period of 7/1/2024 to 07/05/2024 has been denied."});
    EXPECT_EQ(count("V"), 0);
}

TEST_F(ReceivedRequestTest, OnlyMembersOfTheApprovalGroupApproveAndAnyoneDenies) {
    // Ann got the request too, but is no approver; the group's membership is asked at the moment of approval.
    const qint32 toAnn = addRequest(cy, ann, "07/01/2024", "07/05/2024");
    become(ann, 2);
    // Ann holds level 2 but is not in the approval group, so her approval is refused and both
    // requests remain.
    frmReceivedVacationRequest* window = open(toAnn);
    ASSERT_TRUE(window);
    decide(window, "optApproved");
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"You are not a member of the vacation approval group."});
    EXPECT_EQ(count("W") + count("N"), 0);
    EXPECT_EQ(count("V"), 2);

    boxes.clear();
    // Adding her to the group and submitting the same window again books the request: one W row,
    // one V left.
    ASSERT_TRUE(addGroupMember(ann, approvers));
    window->cmdSubmit_Click();
    EXPECT_EQ(count("W"), 1);
    EXPECT_EQ(count("V"), 1);

    // Bob left the group meanwhile: he may still deny.
    ASSERT_TRUE(deleteGroupMember(bob, approvers));
    become(bob);
    window = open(request);
    ASSERT_TRUE(window);
    decide(window, "optApproved");
    window->cmdSubmit_Click();
    // Bob's approval is refused now, but his denial still deletes his request without adding to W.
    EXPECT_EQ(boxes.texts().last(), "You are not a member of the vacation approval group.");
    decide(window, "optDenied");
    window->cmdSubmit_Click();
    EXPECT_EQ(count("W"), 1);
    EXPECT_EQ(count("V"), 0);
}

TEST_F(ReceivedRequestTest, ARequesterDeletedMeanwhileIsRefused) {
    frmReceivedVacationRequest* window = open(request);
    ASSERT_TRUE(window);
    // Only the user's row goes, as another client's delete would leave this copy of the request.
    gcnDatabase.execute(QString("DELETE FROM E WHERE E3 = %1").arg(cy));
    decide(window, "optApproved");
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"Please select a valid recipient."});
    EXPECT_EQ(count("W") + count("N"), 0);
    EXPECT_EQ(count("V"), 1);
}

// Renaming N makes the note fail after the W row is written; the request is kept and optDenied is
// disabled so the decision cannot change.
TEST_F(ReceivedRequestTest, AfterAFailedNoteASecondSubmitBooksNothingMore) {
    frmReceivedVacationRequest* window = open(request);
    ASSERT_TRUE(window);
    gcnDatabase.execute("ALTER TABLE N RENAME TO Nx");
    decide(window, "optApproved");
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts().last(),
              "The message could not be sent.  Please try again.  If the problem persists, please contact your "
              "Network Administrator.");
    EXPECT_EQ(count("W"), 1);
    EXPECT_EQ(count("V"), 1);
    EXPECT_FALSE(window->findChild<QRadioButton*>("optDenied")->isEnabled()) << "the booking stands";

    boxes.clear();
    // With N restored, a second submit writes the note and deletes the request but books no second
    // W row.
    gcnDatabase.execute("ALTER TABLE Nx RENAME TO N");
    window->cmdSubmit_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The vacation has been added to the vacation calendar.  A confirmation "
                                         "note has been sent to Fox, Cy"});
    EXPECT_EQ(count("W"), 1);
    EXPECT_EQ(count("N"), 1);
    EXPECT_EQ(count("V"), 0);
}

// With the system off, the status label says so and only Submit is disabled: Delete works and the
// window stays loaded.
TEST_F(ReceivedRequestTest, DeleteAsksAndTheSwitchOnlyDisablesSubmit) {
    frmReceivedVacationRequest* window = open(request);
    ASSERT_TRUE(window);
    gobjDBAdmin.mbEnableVacationSystem = false;
    window->formRefresh();
    EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), "Vacation system disabled");
    EXPECT_FALSE(window->findChild<QPushButton*>("cmdSubmit")->isEnabled());
    EXPECT_TRUE(window->findChild<QPushButton*>("cmdDelete")->isEnabled());
    EXPECT_TRUE(window->isLoaded());

    // The first delete is answered No and keeps the request; the second is answered Yes, deletes
    // it and sends no note.
    boxes.messageAnswers = {BoxResult::No, BoxResult::Yes};
    window->cmdDelete_Click();
    EXPECT_EQ(count("V"), 1);
    EXPECT_TRUE(window->isLoaded());
    window->cmdDelete_Click();
    EXPECT_EQ(boxes.texts(), QStringList(2, "Are you sure you want to delete this vacation request?"));
    EXPECT_EQ(count("V"), 0);
    EXPECT_EQ(count("N"), 0);
    EXPECT_EQ(grsVacationRequests.recordCount(), 0);
}

} // namespace
