/*
 * Checks the status-change watches: adding and replacing slots, firing at a refresh pass, passes
 * run while a notification box is open, the notifications switch, and the dialog that adds and
 * deletes watches. The watch slots are global, so the fixture clears them before and after each
 * test. Its box service, BoxesWithPass, can run a pass or a delete inside the next box it is asked
 * to show, the way a refresh pass can.
 */
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "status/statuswatches.h"
#include "status/widgets/frmSetNotification.h"
#include "support/connecteddatabase.h"
#include "support/textfit.h"
#include "util/statusnames.h"

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A box service that runs something while a box is open, as a refresh pass can.
class BoxesWithPass : public BoxRecorder {
public:
    std::function<void()> whileOpen;
    BoxResult message(const BoxRequest& request) override {
        // std::exchange empties whileOpen before running it, so a box shown inside the pass does
        // not run it again.
        if (auto pass = std::exchange(whileOpen, nullptr))
            pass();
        // The box is recorded only after the pass, so boxes shown inside the pass come first in
        // texts.
        return BoxRecorder::message(request);
    }
};

// Ann "IN" and Bob "OUT"; status-change notifications on.
class StatusWatches : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        // The watches are global and must start empty for each test.
        clearStatusWatches();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "Ng");
        setStatus(ann, "IN");
        setStatus(bob, "OUT");
        gobjDBAdmin.mbNotifications = true;
        // Every box goes to passBoxes, which records it.
        setBoxService(&passBoxes);
    }
    void TearDown() override {
        clearStatusWatches();
        ConnectedDatabase::TearDown();
    }
    void setStatus(qint32 id, const QString& status) {
        execute({QString("UPDATE E SET E13 = '%1' WHERE E3 = %2").arg(status).arg(id)});
        requery();
    }

    qint32 ann = 0, bob = 0;
    BoxesWithPass passBoxes;
};

TEST_F(StatusWatches, OneSlotPerUserAHundredSlotsAndNoWatchWithoutAUser) {
    EXPECT_TRUE(addStatusWatch(ann, siIn, siOut));
    EXPECT_TRUE(addStatusWatch(ann, siIn, 0));
    EXPECT_EQ(glngStatusWatchCount, 1);
    // The arguments are user, status at set and wanted status. The second Add for Ann replaces her
    // slot, and 0 becomes the wanted status.
    EXPECT_EQ(glngStatusWatches[0].wanted, 0) << "the last Add wins";
    // Fills the remaining slots with new ids from 1000 upward.
    for (qint32 id = 1000; glngStatusWatchCount < kStatusWatchSlots; ++id)
        ASSERT_TRUE(addStatusWatch(id, 0, 0));
    EXPECT_FALSE(addStatusWatch(5000, 0, 0));
    EXPECT_TRUE(addStatusWatch(ann, siIn, siVacation)) << "a replacement still fits";
    EXPECT_EQ(glngStatusWatchCount, kStatusWatchSlots);

    clearStatusWatches();
    // Ids 0, -1 and -3 never get a watch.
    for (qint32 id : {0, -1, -3})
        EXPECT_FALSE(addStatusWatch(id, 0, 0)) << id;
    EXPECT_EQ(glngStatusWatchCount, 0);
}

TEST_F(StatusWatches, AWatchFiresOnceAtThePassThatSeesTheWantedStatus) {
    addStatusWatch(ann, siIn, siVacation);
    addStatusWatch(bob, siOut, 0);
    addStatusWatch(ann + bob + 10, siOut, siIn); // deleted user wanting one status: never fires
    checkStatusWatches();
    EXPECT_TRUE(passBoxes.texts().isEmpty()) << "nobody changed";

    setStatus(ann, "DND");
    setStatus(bob, "VACA");
    checkStatusWatches();
    // Ann went to DND, not her wanted VACA, so only Bob's watch, which wants any change, fires.
    EXPECT_EQ(passBoxes.texts(), QStringList({"The status of 'Ng, Bob' has changed to VACA"}));
    // Bob's slot is freed; Ann's and the deleted user's remain.
    EXPECT_EQ(glngStatusWatchCount, 2);

    setStatus(ann, "VACA");
    checkStatusWatches();
    // A second pass after Ann fired announces nothing more.
    checkStatusWatches();
    EXPECT_EQ(passBoxes.texts().last(), "The status of 'Lee, Ann' has changed to VACA");
    EXPECT_EQ(passBoxes.texts().size(), 2);
    EXPECT_EQ(glngStatusWatchCount, 1);
}

TEST_F(StatusWatches, APassInsideTheBoxAnnouncesNothingTwiceAndTheSlotIsFreedOnce) {
    addStatusWatch(ann, siIn, 0);
    addStatusWatch(bob, siOut, 0);
    setStatus(ann, "OUT");
    setStatus(bob, "IN");
    passBoxes.whileOpen = [] { checkStatusWatches(); };
    // Ann's box opens first. The inner pass run inside it announces Bob, and the recorder logs his
    // box before hers.
    checkStatusWatches();
    EXPECT_EQ(passBoxes.texts(),
              QStringList({"The status of 'Ng, Bob' has changed to IN", "The status of 'Lee, Ann' has changed to OUT"}))
        << "the inner pass announces Bob while Ann's box is open; the outer one skips him afterwards";
    EXPECT_EQ(glngStatusWatchCount, 0);
    // A freed slot holds user id 0.
    EXPECT_EQ(glngStatusWatches[0].userID, 0);

    // A Delete while the box is open frees the slot; closing the box frees nothing more.
    addStatusWatch(ann, siIn, 0);
    addStatusWatch(bob, siIn, siVacation);
    passBoxes.whileOpen = [this] { deleteStatusWatch(ann); };
    // Bob is still IN, as when his watch was set, and waits for VACA, so only Ann's box opens.
    // Deleting her watch inside it leaves one watch.
    checkStatusWatches();
    EXPECT_EQ(glngStatusWatchCount, 1);
    // Slots are not moved up, so Bob's watch stays in slot 1.
    EXPECT_EQ(glngStatusWatches[1].userID, bob);
}

TEST_F(StatusWatches, NothingIsComparedWhileNotificationsAreOff) {
    addStatusWatch(ann, siIn, 0);
    setStatus(ann, "OUT");
    gobjDBAdmin.mbNotifications = false;
    // With notifications off, the watch is neither compared nor freed.
    checkStatusWatches();
    EXPECT_TRUE(passBoxes.texts().isEmpty());
    EXPECT_EQ(glngStatusWatchCount, 1);
    gobjDBAdmin.mbNotifications = true;
    checkStatusWatches();
    EXPECT_EQ(passBoxes.texts().size(), 1);
}

TEST_F(StatusWatches, TheDialogAddsAndDeletesWatches) {
    auto* dialog = new frmSetNotification;
    dialog->show();
    EXPECT_TRUE(textsFit(dialog));
    auto* names = dialog->findChild<QComboBox*>("cboNames");
    auto* add = dialog->findChild<QPushButton*>("cmdAdd");
    EXPECT_EQ(names->currentText(), "<select user>");
    // Add stays disabled until a user is chosen.
    EXPECT_FALSE(add->isEnabled());
    EXPECT_EQ(names->findText("<NO USER>"), -1);

    names->setCurrentIndex(names->findText("Ng, Bob"));
    // Emitted by hand, since setting the index does not send activated.
    emit names->activated(names->currentIndex());
    dialog->findChild<QComboBox*>("cboStatus")->setCurrentText("<any change of status>");
    QTest::mouseClick(add, Qt::LeftButton);
    EXPECT_TRUE(passBoxes.texts().last().startsWith("The notification has been configured.\r\rNote:"));
    EXPECT_EQ(glngStatusWatches[0].userID, bob);
    // The status at set is Bob's current OUT.
    EXPECT_EQ(glngStatusWatches[0].statusAtSet, siOut);
    auto* list = dialog->findChild<QListWidget*>("lstNotifications");
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->item(0)->text(), "Ng, Bob -- <any>");
    // After an Add, the name list returns to its placeholder.
    EXPECT_EQ(names->currentText(), "<select user>");

    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
    // Delete with no entry selected only asks for one.
    EXPECT_EQ(passBoxes.texts().last(), "Please select a notification entry to delete.");
    list->setCurrentRow(0);
    QTest::mouseClick(dialog->findChild<QPushButton*>("cmdDelete"), Qt::LeftButton);
    EXPECT_EQ(glngStatusWatchCount, 0);
    EXPECT_EQ(list->count(), 0);
    dialog->formClose();
    // Runs any deferred deletions still pending, such as one the close may have posted, before the
    // test ends.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
