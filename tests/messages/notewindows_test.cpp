/*
 * Tests the note composer, the received-note window (stored and live notes) and the subject and
 * quote helpers. NoteComposerTest opens a composer in SetUp and drives its widgets by object name,
 * as a user would. ReceivedNoteTest builds on it and closes that composer first, so window counts
 * cover only received notes. LiveNoteTest also opens a live note from Bob that is not yet stored.
 * Results are checked through message-box texts, rows in table N, loaded-window counts and
 * glngNoteWindowCount.
 */
#include "notewindowsfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "messages/notequote.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmSendNote.h"
#include "messages/widgets/messageopeners.h"
#include "session/classDBAdmin.h"
#include "support/textfit.h"
#include "toolkit/widgets/multilinetextbox.h"
#include "toolkit/widgets/twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {

class NoteComposerTest : public NoteWindowsFixture {
protected:
    void SetUp() override {
        NoteWindowsFixture::SetUp();
        composer = frmSendNote::create();
    }

    // Returns null when no child has that name, and callers dereference it at once, so each name
    // used must exist on the window.
    template <class T> T* in(QWidget* window, const char* name) const { return window->findChild<T*>(name); }
    QComboBox* list(const char* name) const { return in<QComboBox>(composer, name); }
    // setCurrentIndex alone does not raise activated, which is a user-interaction signal, so it is
    // emitted by hand for the window to react as it would to a user's pick. findText matches the
    // first entry with that text, so a duplicated name always selects the first one.
    void choose(const char* listName, const QString& entry) const {
        QComboBox* box = list(listName);
        box->setCurrentIndex(box->findText(entry));
        emit box->activated(box->currentIndex());
    }
    // Index 0 is the placeholder entry, such as "<select user>", so choosing it clears the pick.
    void chooseIndex(const char* listName, int index) const {
        QComboBox* box = list(listName);
        box->setCurrentIndex(index);
        emit box->activated(index);
    }
    void option(const char* name) const { in<QRadioButton>(composer, name)->click(); }
    void write(const QString& subject, const QString& message) const {
        in<QLineEdit>(composer, "txtSubject")->setText(subject);
        in<MultiLineTextBox>(composer, "txtMessage")->setText(message);
    }
    bool sendEnabled() const { return in<QPushButton>(composer, "cmdSend")->isEnabled(); }
    void send() const { in<QPushButton>(composer, "cmdSend")->click(); }
    bool composerOpen() const { return loadedCount("frmSendNote") > 0; }
    // Formats each stored note as "recipient date time from sender" and orders the rows by
    // recipient, so a group send compares equal whatever order its rows were inserted in.
    QStringList recipientsStored() const {
        QStringList to;
        const auto rows = gcnDatabase.query("SELECT N8, N1, N7, N2 FROM N ORDER BY N8");
        for (qint32 r = 0; r < rows->rowCount; ++r)
            to << QString("%1 %2 %3 from %4")
                      .arg(rows->value(r, 0).toString(), rows->value(r, 1).toString(), rows->value(r, 2).toString(),
                           rows->value(r, 3).toString());
        return to;
    }

    frmSendNote* composer = nullptr;
};

// Send depends only on the list that is currently shown. Each list keeps its own pick, so
// switching back to a person still has Cy.
TEST_F(NoteComposerTest, SendIsEnabledOnlyWhileTheVisibleListNamesSomebody) {
    EXPECT_TRUE(in<QRadioButton>(composer, "optPerson")->isChecked());
    EXPECT_EQ(list("cboNames")->currentText(), "<select user>");
    EXPECT_FALSE(sendEnabled());
    EXPECT_EQ(in<QLineEdit>(composer, "txtFrom")->text(), "Ann Lee");
    EXPECT_TRUE(in<QLineEdit>(composer, "txtFrom")->isReadOnly());
    EXPECT_FALSE(in<QCheckBox>(composer, "chkOnlyOnline")->isVisible());
    EXPECT_TRUE(textsFit(composer));

    choose("cboNames", "Cy Fox");
    EXPECT_TRUE(sendEnabled());
    option("optGroup");
    EXPECT_FALSE(list("cboNames")->isVisible());
    EXPECT_TRUE(list("cboGroup")->isVisible());
    EXPECT_FALSE(sendEnabled());
    choose("cboGroup", "Team");
    EXPECT_TRUE(sendEnabled());
    option("optPerson");
    EXPECT_TRUE(sendEnabled()) << "Cy is still selected";
    chooseIndex("cboNames", 0);
    EXPECT_FALSE(sendEnabled());
}

TEST_F(NoteComposerTest, TheGroupListHoldsTheGlobalGroupsAndTheUsersOwnOnly) {
    QStringList groups;
    for (int i = 0; i < list("cboGroup")->count(); ++i)
        groups << list("cboGroup")->itemText(i);
    EXPECT_EQ(groups, QStringList({"<select group>", "All", "Sales", "Team"}));
}

// The single expected row proves the note was stored once, for Cy alone.
TEST_F(NoteComposerTest, ANoteToAUserIsStoredOnceAndClosesAsSentThoughNotAnnounced) {
    // No socket here: the rows are stored and the announcement fails, which is still a sent note.
    choose("cboNames", "Cy Fox");
    write("Budget", "Figures");
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"The note has been sent."}));
    EXPECT_EQ(recipientsStored(), QStringList({QString("%1 03/04/2024 09:05:31 AM from %2").arg(cy).arg(ann)}));
    EXPECT_EQ(newest("N", "N6"), "Budget");
    EXPECT_EQ(newest("N", "N4"), "Figures");
    // A newly sent note is stored unread.
    EXPECT_EQ(newest("N", "N5"), "0");
    EXPECT_EQ(pass.passes, 1);
    EXPECT_FALSE(composerOpen());
}

TEST_F(NoteComposerTest, ANoteToAGroupGoesToItsMembersByTheGroupsId) {
    // Cy's own "Sales" (with bob2) shares the name of the global one and adds nobody.
    option("optGroup");
    choose("cboGroup", "Sales");
    write("", "x");
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"The note has been sent."}));
    // Only the global group's members get rows: Bob and Cy, listed in recipient order.
    EXPECT_EQ(recipientsStored(), QStringList({QString("%1 03/04/2024 09:05:31 AM from %2").arg(bob).arg(ann),
                                               QString("%1 03/04/2024 09:05:31 AM from %2").arg(cy).arg(ann)}));
}

TEST_F(NoteComposerTest, TwoUsersOfOneNameAreToldApartByTheirIds) {
    // Both Bobs show the same text, so choose() would find the first one. Selecting by item data
    // picks bob2 by id instead.
    list("cboNames")->setCurrentIndex(list("cboNames")->findData(bob2));
    emit list("cboNames")->activated(list("cboNames")->currentIndex());
    write("For the second Bob", "");
    send();
    EXPECT_EQ(newest("N", "N8"), QString::number(bob2));
}

// The recipient is checked again at Send. Here it is deleted after being picked from the list,
// first as a user and then as a group.
TEST_F(NoteComposerTest, RecipientsGoneSinceTheListsWereReadAreRefusedAndNothingIsStored) {
    choose("cboNames", "Cy Fox");
    write("Budget", "");
    ASSERT_TRUE(deleteEmployee(cy));
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"Please select a valid recipient."}));
    EXPECT_TRUE(composerOpen());

    // Cleared so that the second check sees only the box raised by the group send.
    boxes.clear();
    option("optGroup");
    choose("cboGroup", "Team");
    execute({"DELETE FROM G WHERE G1 = " + QString::number(annsTeam)});
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"Please select a valid recipient."}));
    EXPECT_EQ(count("N"), 0);
    // Neither refused send stored a row or started a pass.
    EXPECT_EQ(pass.passes, 0);
}

TEST_F(NoteComposerTest, AGroupWithNobodyLeftToReceiveIsRefused) {
    // The group still exists and is listed, but it has no members left.
    execute({"DELETE FROM M WHERE M2 = " + QString::number(annsTeam)});
    option("optGroup");
    choose("cboGroup", "Team");
    write("Hello", "");
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"Please select a valid recipient."}));
    EXPECT_EQ(count("N"), 0);
}

// A missing subject and message is refused. Three spaces still count as a subject, and the stored
// subject reads back empty.
TEST_F(NoteComposerTest, ASubjectOrAMessageIsNeededButBlanksCount) {
    choose("cboNames", "Bob Ray");
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"You must enter in a subject or a message."}));
    EXPECT_EQ(count("N"), 0);
    write("   ", "");
    send();
    EXPECT_EQ(count("N"), 1);
    EXPECT_EQ(newest("N", "N6"), "");
}

TEST_F(NoteComposerTest, AFailedSendKeepsTheWindowAndASecondSendStoresOnce) {
    // The first box shown is not checked, only that two appear and the last is the failure text.
    refuseInserts("N");
    choose("cboNames", "Cy Fox");
    write("Budget", "Figures");
    send();
    ASSERT_EQ(boxes.texts().size(), 2) << boxes.texts().join('|').toStdString();
    EXPECT_EQ(boxes.texts().last(), "The note could not be sent.  Please try again.  If the problem persists, please "
                                    "contact your Network Administrator.");
    EXPECT_TRUE(composerOpen());
    EXPECT_EQ(in<QLineEdit>(composer, "txtSubject")->text(), "Budget");
    EXPECT_EQ(count("N"), 0);

    // With inserts allowed again, the same window sends once and closes.
    allowInserts("N");
    send();
    EXPECT_EQ(count("N"), 1);
    EXPECT_FALSE(composerOpen());
}

// The note is stored before the pass runs. The pass then closes the composer, and flushing
// deferred deletes shows that the window was destroyed.
TEST_F(NoteComposerTest, AComposerThatItsOwnPassClosesEndsQuietly) {
    // Notes were switched off meanwhile: the pass that Send starts closes every composer, this one too.
    pass.onPass = [] {
        gobjDBAdmin.mbEnableNotes = false;
        forms::refreshAll();
    };
    QPointer<frmSendNote> guard = composer;
    choose("cboNames", "Cy Fox");
    write("Budget", "");
    send();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull());
    EXPECT_EQ(count("N"), 1);
}

// With only-online checked, nothing is written to N, so a failed announcement leaves no row and
// keeps the window open.
TEST_F(NoteComposerTest, ALiveNoteIsOnlyAnnouncedAndFailsWithoutANetwork) {
    in<QCheckBox>(composer, "chkOnlyOnline")->setChecked(true);
    choose("cboNames", "Cy Fox");
    write("Now", "");
    send();
    EXPECT_EQ(boxes.texts().value(0), "The note could not be sent.  Please try again.  If the problem persists, "
                                      "please contact your Network Administrator.");
    EXPECT_EQ(count("N"), 0);
    EXPECT_TRUE(composerOpen());
}

// The prefix is skipped only when the subject already starts with that exact text. Case counts, so
// "re: Plan" gets "RE:" added, and another prefix such as "RE:" is kept behind "FWD:". An empty
// subject gives "RE: ".
TEST(NoteQuote, SubjectsTakeTheirPrefixOnce) {
    const struct {
        const char* subject;
        const char* prefix;
        const char* expected;
    } cases[] = {
        {"Budget", "RE:", "RE: Budget"},    {"RE: Plan", "RE:", "RE: Plan"},       {"re: Plan", "RE:", "RE: re: Plan"},
        {"FWD: Plan", "FWD:", "FWD: Plan"}, {"RE: Plan", "FWD:", "FWD: RE: Plan"}, {"", "RE:", "RE: "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(prefixedSubject(c.subject, c.prefix), c.expected) << c.subject << " " << c.prefix;
}

// A date and time that parse are rewritten with two-digit fields, so "3/4/2024 9:05:31 AM" becomes
// "03/04/2024 09:05:31 AM". An unparsable one such as "sometime" is kept as given. Lines are
// joined with CRLF, and the message sits between ">" and "<".
TEST(NoteQuote, TheQuoteNamesSenderAndTimeAndHoldsTheMessage) {
    EXPECT_EQ(quoteBlock("Bob Ray", "3/4/2024 9:05:31 AM", "Figures"),
              "\r\n\r\nSent by: Bob Ray on/at: 03/04/2024 09:05:31 AM -- \r\n>Figures<");
    EXPECT_EQ(quoteBlock("<SYSTEM>", "sometime", ""), "\r\n\r\nSent by: <SYSTEM> on/at: sometime -- \r\n><");
}

// A reply selects its sender by id, adds "RE: " and quotes the note below two empty lines, with
// the cursor at the top. The text box reads CRLF back as LF. Sender id 0 selects nobody and is
// quoted as <SYSTEM>, and a forward never selects anyone, even when given an id.
TEST_F(NoteComposerTest, AReplySelectsTheSenderByIdAndAForwardNobody) {
    composer->ReplyTo("Plan", "Figures", "03/04/2024 09:05:31 AM", bob2);
    EXPECT_EQ(list("cboNames")->currentData().toInt(), bob2);
    EXPECT_TRUE(sendEnabled());
    EXPECT_EQ(in<QLineEdit>(composer, "txtSubject")->text(), "RE: Plan");
    EXPECT_EQ(in<MultiLineTextBox>(composer, "txtMessage")->text(),
              "\n\nSent by: Bob Ray on/at: 03/04/2024 09:05:31 AM -- \n>Figures<");
    EXPECT_EQ(in<MultiLineTextBox>(composer, "txtMessage")->textCursor().position(), 0);

    frmSendNote* other = frmSendNote::create();
    other->ReplyTo("Plan", "Hi", "03/04/2024 09:05:31 AM", 0);
    EXPECT_EQ(in<QComboBox>(other, "cboNames")->currentText(), "<select user>");
    EXPECT_FALSE(in<QPushButton>(other, "cmdSend")->isEnabled());
    EXPECT_TRUE(in<MultiLineTextBox>(other, "txtMessage")->text().contains("Sent by: <SYSTEM> on/at:"));

    frmSendNote* forward = frmSendNote::create();
    forward->ForwardTo("RE: Plan", "Hi", "03/04/2024 09:05:31 AM", bob);
    EXPECT_EQ(in<QComboBox>(forward, "cboNames")->currentText(), "<select user>");
    EXPECT_EQ(in<QLineEdit>(forward, "txtSubject")->text(), "FWD: RE: Plan");
}

// NoteFor matches a listed display name. An unknown name leaves the placeholder at index 0.
TEST_F(NoteComposerTest, NoteForSelectsAListedNameOnly) {
    composer->NoteFor("Cy Fox");
    EXPECT_EQ(list("cboNames")->currentData().toInt(), cy);
    EXPECT_TRUE(sendEnabled());
    frmSendNote* other = frmSendNote::create();
    other->NoteFor("Nobody Here");
    EXPECT_EQ(in<QComboBox>(other, "cboNames")->currentIndex(), 0);
}

// A refresh with notes on keeps the composer open. Once notes are off, the next refresh of all
// forms closes it.
TEST_F(NoteComposerTest, SwitchingNotesOffClosesComposersAtThePass) {
    composer->formRefresh();
    EXPECT_TRUE(composerOpen());
    gobjDBAdmin.mbEnableNotes = false;
    forms::refreshAll();
    EXPECT_FALSE(composerOpen());
}

// ---- the received note window

class ReceivedNoteTest : public NoteComposerTest {
protected:
    void SetUp() override {
        NoteComposerTest::SetUp();
        // The inherited composer is closed so that loaded-window counts start at zero.
        composer->formClose();
    }
    static QString shown(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(name)->text(); }
    static QPushButton* command(QWidget* window, const char* name) { return window->findChild<QPushButton*>(name); }
    static QString status(QWidget* window) { return window->findChild<QLabel*>("lblStatus")->text(); }
    // N5 is the read flag of the note whose key N3 is given.
    QString readFlag(qint32 note) const { return cell("SELECT N5 FROM N WHERE N3 = " + QString::number(note)); }
};

// The first open marks the note read. Each open window adds one to glngNoteWindowCount, and the
// stored CRLF shows as LF.
TEST_F(ReceivedNoteTest, OpeningAnUnreadNoteShowsItAndMarksItRead) {
    const qint32 note = storeNote(bob, ann, "Budget", "Line one\r\nLine two");
    frmReceivedNote* window = frmReceivedNote::openStored(note);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->windowTitle(), "Recieved Note");
    EXPECT_EQ(shown(window, "txtFrom"), "Bob Ray");
    EXPECT_EQ(shown(window, "txtSubject"), "Budget");
    EXPECT_EQ(shown(window, "txtSentAt"), "09:05:31 AM 03/04/2024");
    EXPECT_EQ(window->findChild<MultiLineTextBox*>("txtMessage")->text(), "Line one\nLine two");
    EXPECT_EQ(shown(window, "txtNoteID"), QString::number(note));
    EXPECT_TRUE(command(window, "cmdReply")->isEnabled());
    EXPECT_EQ(readFlag(note), "1");
    EXPECT_EQ(glngNoteWindowCount, 1);
    EXPECT_TRUE(textsFit(window));

    // Already read: shown again without a write.
    takeStatements();
    ASSERT_NE(frmReceivedNote::openStored(note), nullptr);
    EXPECT_TRUE(takeStatements().filter("UPDATE").isEmpty());
    EXPECT_EQ(glngNoteWindowCount, 2);
    command(window, "cmdSave")->click();
    EXPECT_EQ(glngNoteWindowCount, 1);
    EXPECT_EQ(count("N"), 1) << "Save on a stored note only closes";
}

// A note addressed to Bob, and an id with no row, both return null without loading a window or
// counting one.
TEST_F(ReceivedNoteTest, ANoteTheUserDoesNotHoldOpensNothing) {
    const qint32 other = storeNote(ann, bob, "Not yours", "");
    EXPECT_EQ(frmReceivedNote::openStored(other), nullptr);
    EXPECT_EQ(frmReceivedNote::openStored(9999), nullptr);
    EXPECT_EQ(loadedCount("frmReceivedNote"), 0);
    EXPECT_EQ(glngNoteWindowCount, 0);
}

// Window i opens at (1000 + 350·i, 1500 + 350·i) twips, so the fourth one is at (2050, 2550). The
// eleventh returns to the first place, and so does the next one after all windows are closed.
TEST_F(ReceivedNoteTest, WindowsCascadeAndStartOverAfterTen) {
    const qint32 note = storeNote(bob, ann, "Budget", "", 1);
    QList<QPoint> places;
    for (int i = 0; i < 11; ++i)
        places << frmReceivedNote::openStored(note)->pos();
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(places[i], screenTwips(QPoint(1000 + i * 350, 1500 + i * 350))) << i;
    EXPECT_EQ(places[10], places[0]) << "the eleventh starts the cascade over";
    forms::closeAll();
    EXPECT_EQ(frmReceivedNote::openStored(note)->pos(), places[0]) << "all closed: the first place again";
}

// Sender id 0 shows <SYSTEM>, and a deleted sender shows <UNKOWN> after the requery. Neither can
// be replied to. Turning notes off keeps the windows open but disables reply and forward, while
// delete stays enabled. Turning notes back on clears the status.
TEST_F(ReceivedNoteTest, ReplyAndForwardNeedANamedSenderAndNotesOn) {
    const qint32 fromSystem = storeNote(0, ann, "Notice", "");
    frmReceivedNote* system = frmReceivedNote::openStored(fromSystem);
    EXPECT_EQ(shown(system, "txtFrom"), "<SYSTEM>");
    EXPECT_FALSE(command(system, "cmdReply")->isEnabled());
    EXPECT_FALSE(command(system, "cmdForward")->isEnabled());

    const qint32 fromCy = storeNote(cy, ann, "Hi", "");
    ASSERT_TRUE(deleteEmployee(cy));
    requery();
    frmReceivedNote* deleted = frmReceivedNote::openStored(fromCy);
    EXPECT_EQ(shown(deleted, "txtFrom"), "<UNKOWN>");
    EXPECT_FALSE(command(deleted, "cmdReply")->isEnabled());

    frmReceivedNote* fromBob = frmReceivedNote::openStored(storeNote(bob, ann, "Hi", ""));
    gobjDBAdmin.mbEnableNotes = false;
    forms::refreshAll();
    EXPECT_EQ(loadedCount("frmReceivedNote"), 3) << "received notes stay open";
    EXPECT_EQ(status(fromBob), "Note system disabled");
    EXPECT_FALSE(command(fromBob, "cmdReply")->isEnabled());
    EXPECT_TRUE(command(fromBob, "cmdDelete")->isEnabled());
    EXPECT_TRUE(textsFit(fromBob));
    gobjDBAdmin.mbEnableNotes = true;
    forms::refreshAll();
    EXPECT_EQ(status(fromBob), "");
    EXPECT_TRUE(command(fromBob, "cmdForward")->isEnabled());
}

// bob2 shares Bob's display name. Replying still selects bob2 because the stored sender id is
// used.
TEST_F(ReceivedNoteTest, AReplyAnswersTheStoredSenderNotTheFirstOfHisName) {
    frmReceivedNote* window = frmReceivedNote::openStored(storeNote(bob2, ann, "Plan", "Figures"));
    command(window, "cmdReply")->click();
    auto* reply = loadedWindow<frmSendNote>();
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->findChild<QComboBox*>("cboNames")->currentData().toInt(), bob2);
    EXPECT_EQ(reply->findChild<QLineEdit*>("txtSubject")->text(), "RE: Plan");
    EXPECT_EQ(loadedCount("frmReceivedNote"), 1) << "the note stays open";

    // The list's entry point reads the note by its id.
    openNoteForward(window->findChild<QLineEdit*>("txtNoteID")->text().toInt());
    auto* forward = loadedWindow<frmSendNote>();
    EXPECT_NE(forward, reply);
    EXPECT_EQ(forward->findChild<QLineEdit*>("txtSubject")->text(), "FWD: Plan");
    EXPECT_TRUE(forward->findChild<MultiLineTextBox*>("txtMessage")->text().endsWith(">Figures<"));
    // No note has id 9999, so no composer opens and the newest one is still the forward.
    openNoteReply(9999);
    EXPECT_EQ(loadedWindow<frmSendNote>(), forward) << "no note, no composer";
}

// Answers are used in order. The first No keeps the note and its window, then the same question is
// asked again and Yes deletes both.
TEST_F(ReceivedNoteTest, DeletingAStoredNoteAsksFirst) {
    const qint32 note = storeNote(bob, ann, "Budget", "");
    frmReceivedNote* window = frmReceivedNote::openStored(note);
    boxes.messageAnswers = {BoxResult::No, BoxResult::Yes};
    command(window, "cmdDelete")->click();
    EXPECT_EQ(count("N"), 1);
    EXPECT_EQ(loadedCount("frmReceivedNote"), 1);
    command(window, "cmdDelete")->click();
    EXPECT_EQ(boxes.texts(), QStringList(2, "Are you sure you want to delete this note?"));
    EXPECT_EQ(count("N"), 0);
    EXPECT_EQ(loadedCount("frmReceivedNote"), 0);
    EXPECT_EQ(grsNotes.recordCount(), 0) << "requeried";
}

class LiveNoteTest : public ReceivedNoteTest {
protected:
    void SetUp() override {
        ReceivedNoteTest::SetUp();
        // A live note arrives from Bob with its time, date, subject and message, but is not yet in
        // N.
        window = frmReceivedNote::openLive(bob, "10:00:00 AM", "03/04/2024", "Quick", "Coffee?");
    }
    frmReceivedNote* window = nullptr;
};

// Cancel keeps the window open without storing. The second close is answered Yes, which stores the
// note as read, from Bob to Ann, with the live note's date, time and message.
TEST_F(LiveNoteTest, ClosingByTheUserAsksAndYesStoresARow) {
    EXPECT_TRUE(window->isLiveNote());
    EXPECT_EQ(shown(window, "txtFrom"), "Bob Ray");
    boxes.messageAnswers = {BoxResult::Cancel, BoxResult::Yes};
    window->close();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text,
              "The note from Bob Ray with the subject \"Quick\" has not yet been saved in the database.  Do you wish "
              "to save it now?  Choosing 'No' will delete the note permanently.");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(loadedCount("frmReceivedNote"), 1);
    window->close();
    EXPECT_EQ(loadedCount("frmReceivedNote"), 0);
    EXPECT_EQ(newest("N", "N2") + " " + newest("N", "N8") + " " + newest("N", "N5"),
              QString("%1 %2 1").arg(bob).arg(ann));
    EXPECT_EQ(newest("N", "N1") + " " + newest("N", "N7"), "03/04/2024 10:00:00 AM");
    EXPECT_EQ(newest("N", "N4"), "Coffee?");
}

TEST_F(LiveNoteTest, NoDiscardsAndTheProgramClosesWithoutAsking) {
    boxes.messageAnswers = {BoxResult::No};
    window->close();
    EXPECT_EQ(count("N"), 0);
    EXPECT_EQ(loadedCount("frmReceivedNote"), 0);

    // A program close through formClose, and Delete on a live note, both discard without asking.
    // Only the first close's question was recorded.
    frmReceivedNote::openLive(bob, "10:00:00 AM", "03/04/2024", "Quick", "")->formClose();
    command(frmReceivedNote::openLive(bob, "10:00:00 AM", "03/04/2024", "Quick", ""), "cmdDelete")->click();
    EXPECT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(count("N"), 0);
    EXPECT_EQ(glngNoteWindowCount, 0);
}

// Oversized values are cut to fit their columns when saved, with no error box: a subject of 300 is
// cut to at most 200, a time of 80 to at most 50, and a message of 2500 to at most 2005.
TEST_F(LiveNoteTest, ALongLiveNoteIsSavedCutToItsColumns) {
    window->formClose();
    const QString longSubject(300, u'S');
    const QString longTime(80, u'T');
    frmReceivedNote* big = frmReceivedNote::openLive(bob, longTime, "03/04/2024", longSubject, QString(2500, u'm'));
    command(big, "cmdSave")->click();
    EXPECT_EQ(boxes.texts(), QStringList());
    EXPECT_EQ(count("N"), 1);
    EXPECT_LE(newest("N", "N6").size(), 200);
    EXPECT_LE(newest("N", "N7").size(), 50);
    EXPECT_LE(newest("N", "N4").size(), 2005);
}

} // namespace
