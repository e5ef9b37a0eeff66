/*
 * Tests how the main window handles an announced note, phone message or vacation request. It looks
 * the item up by sender name and exact date and time texts, opens it through a recorded neighbour
 * call only while the user's status is IN, refreshes the counts, and appends to the recount
 * timer's Tag a digit for the kind, which the timer later requeries. SetUp connects as the profile
 * user, sets that user IN and drains earlier neighbour calls; the helpers store notes from bo and
 * send as bo by switching lngUserID around the call.
 */
#include "mainfixture.h"

#include "db/globalrecordsets.h"
#include "mainwindow/announcedmessages.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainnotifications.h"
#include "mainwindow/mainview.h"
#include "mainwindow/refreshpass.h"
#include "net/notificationhandler.h"
#include "posting/postnotes.h"
#include "posting/postphone.h"
#include "posting/postvacation.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"

#include <QTimer>

namespace {

const QString kToday = "03/14/2024";
const QString kNow = "09:05:31 AM";

class AnnouncedTest : public MainCoreTest {
protected:
    void SetUp() override {
        MainCoreTest::SetUp();
        ASSERT_TRUE(connectAsProfile());
        setStatus("IN");
        neighbours.take();
    }
    void setStatus(const QString& status) {
        ASSERT_TRUE(db.execute({"UPDATE E SET E13 = \"" + status + "\" WHERE E3 = " + QString::number(ann)}));
        // Requeries so the main window sees the new status, which decides whether announced items
        // open.
        grsUsersByGroup.requery();
    }
    // A note from Bo to Ann stored at the clock's time; its id.
    qint32 noteFromBo(qint32 read = 0) {
        EXPECT_TRUE(insertNote(bo, ann, "Lunch", "At noon", kNow, kToday, read));
        // A read value of 0 stores the note unread; the highest N3 is taken as the note just
        // stored.
        return db.cell("SELECT MAX(N3) FROM N").toInt();
    }
    // What Bo sends as the current user, stored for Ann.
    void asBo(const std::function<void()>& send) {
        gobjMyPreferences.lngUserID = bo;
        send();
        gobjMyPreferences.lngUserID = ann;
    }
    QString tag() const { return tmrUpdateMessageCount().property("Tag").toString(); }
};

TEST_F(AnnouncedTest, AnAnnouncedNoteOpensWhileTheUserIsIn) {
    const qint32 first = noteFromBo();
    noteFromBo(); // the same second: the first stored opens
    getNewNote("Chan, Bo", kToday, kNow);
    EXPECT_EQ(neighbours.take(), QStringList{"openNote " + QString::number(first)});
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "2 Note(s): 2 unread    ");
    // Each opened note appends 1 to the Tag, and the recount timer runs at 5000 ms to requery the
    // kinds it lists.
    EXPECT_EQ(tag(), "1");
    EXPECT_TRUE(tmrUpdateMessageCount().isActive());
    EXPECT_EQ(tmrUpdateMessageCount().interval(), 5000);
    // Announced again, it opens again.
    getNewNote("Chan, Bo", kToday, kNow);
    EXPECT_EQ(neighbours.take(), QStringList{"openNote " + QString::number(first)});
    EXPECT_EQ(tag(), "11");
}

TEST_F(AnnouncedTest, AUserWhoIsNotInSeesOnlyTheCounts) {
    // Lowercase in is not IN, so the status check is case-sensitive.
    for (const QString status : {"OUT", "DND", "VACA", "in"}) {
        setStatus(status);
        noteFromBo();
        getNewNote("Chan, Bo", kToday, kNow);
        EXPECT_TRUE(neighbours.take().isEmpty()) << status.toStdString();
    }
    // Counts still update for each announcement even though nothing opens, and the recount timer
    // stays off.
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "4 Note(s): 4 unread    ");
    EXPECT_EQ(iconCycle().strIconCycle, "01");
    EXPECT_FALSE(tmrUpdateMessageCount().isActive());
}

TEST_F(AnnouncedTest, OnlyExactDateAndTimeTextsAreLookedUp) {
    noteFromBo();
    // Each pair differs from the stored texts only in form: a missing leading zero, a trailing
    // space, no AM or PM, extra quoted text, an impossible day or another date order; none may
    // open the note.
    for (const auto& [date, time] : QList<std::pair<QString, QString>>{{"3/14/2024", kNow},
                                                                       {kToday + " ", kNow},
                                                                       {kToday, "9:05:31 AM"},
                                                                       {kToday, "09:05:31"},
                                                                       {kToday, "09:05:31 AM' OR N2 = '3"},
                                                                       {"02/30/2024", kNow},
                                                                       {"2024-03-14", kNow}}) {
        getNewNote("Chan, Bo", date, time);
        EXPECT_TRUE(neighbours.take().isEmpty()) << date.toStdString() << " " << time.toStdString();
    }
    // A sender this client does not know matches nothing.
    getNewNote("<UNKOWN>", kToday, kNow);
    EXPECT_TRUE(neighbours.take().isEmpty());
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "1 Note(s): 1 unread    ");
}

TEST_F(AnnouncedTest, PhoneMessagesAndVacationRequestsByTheirOwnFields) {
    PhoneMessage call;
    call.lngForUserID = ann;
    call.strCalledAt = kToday + " 08:55:00 AM";
    call.strMessage = "Call back";
    asBo([&] { sendPhoneMessage(call); });
    asBo([&] { sendVacationRequest(ann, "04/01/2024", "04/05/2024", "Spring", 0, ""); });
    const QString phoneID = db.cell("SELECT MAX(P16) FROM P");
    const QString requestID = db.cell("SELECT MAX(V3) FROM V");

    // A phone message is found by its signer and when the call came, not when it was stored.
    getNewPhoneMessage("Chan, Bo", kToday, kNow);
    EXPECT_TRUE(neighbours.take().isEmpty());
    getNewPhoneMessage("Chan, Bo", kToday, "08:55:00 AM");
    getNewVacationRequest("Chan, Bo", kToday, kNow);
    // Phone messages add 2 to the Tag and vacation requests 3.
    EXPECT_EQ(neighbours.take(), (QStringList{"openPM " + phoneID, "openVR " + requestID}));
    EXPECT_EQ(tag(), "23");
}

TEST_F(AnnouncedTest, AllUnreadMessagesOpenPhoneMessagesFirst) {
    const qint32 note = noteFromBo();
    noteFromBo(1);
    PhoneMessage call;
    call.lngForUserID = ann;
    call.strCalledAt = kToday + " 08:55:00 AM";
    asBo([&] {
        sendPhoneMessage(call);
        sendPhoneMessage(call);
    });
    const qint32 lastPhone = db.cell("SELECT MAX(P16) FROM P").toInt();
    formRefreshAll(false); // the recordsets as a pass leaves them
    neighbours.take();

    boxes.messageAnswers = {BoxResult::No};
    // Declining returns 0 and opens nothing; the note stored as read is not among the three.
    EXPECT_EQ(getAllNewMessages(true), 0);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text,
              "You have 3 new messages waiting.  Would you like to display them all now?\r\rYou can select 'No' and "
              "choose 'My Messages' from the 'View' menu option to display a list of all messages.");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNo);
    EXPECT_TRUE(neighbours.take().isEmpty());

    EXPECT_EQ(getAllNewMessages(false), 3);
    // Without the question, the window is minimised first, then the phone messages open in id
    // order, then the unread note; the Tag gets one digit per kind opened, not per item.
    EXPECT_EQ(neighbours.take(),
              (QStringList{"minimise", "openPM " + QString::number(lastPhone - 1),
                           "openPM " + QString::number(lastPhone), "openNote " + QString::number(note)}));
    EXPECT_EQ(tag(), "21");
}

TEST_F(AnnouncedTest, OpenNewMessagesSaysWhenThereAreNone) {
    mnuOpenNewMessages_Click();
    EXPECT_EQ(boxes.texts(), QStringList("There are not any new messages to open."));
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Information);
    EXPECT_TRUE(neighbours.take().isEmpty()) << "the window stays as it is";
    EXPECT_EQ(tag(), "") << "nothing opened adds no digit";
    EXPECT_TRUE(tmrUpdateMessageCount().isActive());
}

TEST_F(AnnouncedTest, TheRecountTimerRequeriesTheKindsItWasGiven) {
    getNewNote("Chan, Bo", kToday, kNow); // nothing to open yet
    noteFromBo();
    tmrUpdateMessageCount().setProperty("Tag", "3");
    // Tag 3 requeries vacation requests only, so the note stored after the last count is not yet
    // counted, and a successful recount clears the Tag.
    tmrUpdateMessageCount_Timer();
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "0 Note(s): 0 unread    ");
    EXPECT_EQ(tag(), "");
    tmrUpdateMessageCount().setProperty("Tag", "13");
    // With 1 in the Tag the notes are requeried and the new note is counted.
    tmrUpdateMessageCount_Timer();
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "1 Note(s): 1 unread    ");

    // A failed requery keeps the digits for the next tick.
    tmrUpdateMessageCount().setProperty("Tag", "1");
    gcnDatabase.close();
    tmrUpdateMessageCount_Timer();
    EXPECT_EQ(tag(), "1");
}

TEST_F(AnnouncedTest, NotificationsReachTheMainWindow) {
    // Routes the notification handler's calls into the main window; uninstalled at the end so
    // later tests start without it.
    installMainNotifications();
    const qint32 note = noteFromBo();
    notificationHandler().getNewNote("Chan, Bo", kToday, kNow);
    notificationHandler().openNoteIndirect(bo, kNow, kToday, "Hi", "There");
    EXPECT_EQ(neighbours.take(),
              (QStringList{"openNote " + QString::number(note), "openNoteIndirect " + QString::number(bo) + " Hi"}));
    // An administrator's disconnect sets the flag and closes the database; Connect reopens it and
    // clears the flag.
    notificationHandler().userDisconnect();
    EXPECT_TRUE(gbolUserDisconnected);
    EXPECT_FALSE(gcnDatabase.isOpen());
    notificationHandler().mnuConnect_Click();
    EXPECT_TRUE(gcnDatabase.isOpen());
    EXPECT_FALSE(gbolUserDisconnected);
    uninstallMainNotifications();
}

} // namespace
