/*
 * Tests the phone message composer and the received phone window against the fixture database.
 * PhoneComposerTest turns on phone auto-formatting and creates a composer in SetUp. Its helpers
 * find child widgets by object name, pick a recipient by id, and type into number boxes and then
 * leave them. ReceivedPhoneTest closes that composer and stores calls through sendPhoneMessage,
 * signed by Bob for Ann, before opening them with openStored. The tests check the recorded message
 * boxes, the refresh pass counter, the window counts and the newest stored row, decoded.
 */
#include "notewindowsfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "messages/widgets/frmSendPhone.h"
#include "posting/postphone.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/textfit.h"
#include "toolkit/widgets/multilinetextbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

class PhoneComposerTest : public NoteWindowsFixture {
protected:
    void SetUp() override {
        NoteWindowsFixture::SetUp();
        // Set before create(); the first test expects the format tick checked on a new composer.
        gobjMyPreferences.mbAutoFormatPhone = true;
        phone = frmSendPhone::create();
    }
    template <class T> T* part(const char* name) const { return phone->findChild<T*>(name); }
    QLineEdit* box(const char* name) const { return part<QLineEdit>(name); }
    QCheckBox* tick(const char* name) const { return part<QCheckBox>(name); }
    void chooseUser(qint32 id) const {
        QComboBox* names = part<QComboBox>("cboNames");
        // setCurrentIndex does not emit activated, which Qt sends only on user choice, so the next
        // line emits it for the composer's handler.
        names->setCurrentIndex(names->findData(id));
        emit names->activated(names->currentIndex());
    }
    // Types into a number box and leaves it.
    void typeNumber(const char* name, const QString& digits) const {
        QLineEdit* number = box(name);
        // Formatting happens on leaving the box. The focus moves need an active window, which is
        // why the formatting test waits for activation first.
        number->setFocus();
        number->setText(digits);
        box("txtFrom")->setFocus();
    }
    void send() const { part<QPushButton>("cmdSend")->click(); }
    bool phoneOpen() const { return loadedCount("frmSendPhone") > 0; }

    frmSendPhone* phone = nullptr;
};

TEST_F(PhoneComposerTest, ANewComposerShowsNowTheSignerAndNoRecipient) {
    phone->activateWindow();
    EXPECT_EQ(phone->windowTitle(), "Send Phone Message");
    // With no recipient chosen, Send stays disabled until PhoneFor selects one further down.
    EXPECT_EQ(part<QComboBox>("cboNames")->currentText(), "<select user>");
    EXPECT_FALSE(part<QPushButton>("cmdSend")->isEnabled());
    EXPECT_EQ(box("txtHour")->text(), "09:05:31 AM");
    EXPECT_EQ(part<QDateEdit>("dtpDate")->date(), QDate(2024, 3, 4));
    EXPECT_EQ(box("txtSigned")->text(), "Ann Lee");
    EXPECT_TRUE(box("txtSigned")->isReadOnly());
    EXPECT_TRUE(tick("chkAutoFormatPhone")->isChecked());
    // Only ticks 7 and 8 are checked as hidden; the others are not checked here.
    EXPECT_FALSE(tick("chkReq7")->isVisible());
    EXPECT_FALSE(tick("chkReq8")->isVisible());
    EXPECT_TRUE(textsFit(phone));

    // Selects the recipient by display name; the combo's data then holds Cy's id.
    phone->PhoneFor("Cy Fox");
    EXPECT_EQ(part<QComboBox>("cboNames")->currentData().toInt(), cy);
    EXPECT_TRUE(part<QPushButton>("cmdSend")->isEnabled());
}

TEST_F(PhoneComposerTest, NumbersAreFormattedOnLeavingAndTheTickBringsTheTypedDigitsBack) {
    phone->show();
    phone->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(phone));
    // Ten digits become "(555) 123-4567". Eleven digits with a leading 1 become "1 - (555)
    // 123-4567". The seven digits "0551234" stay as typed.
    typeNumber("txtPhone", "5551234567");
    typeNumber("txtMobile", "15551234567");
    typeNumber("txtFax", "0551234");
    EXPECT_EQ(box("txtPhone")->text(), "(555) 123-4567");
    EXPECT_EQ(box("txtMobile")->text(), "1 - (555) 123-4567");
    EXPECT_EQ(box("txtFax")->text(), "0551234");
    // Unticking brings back the digits as typed; ticking again formats them anew.
    tick("chkAutoFormatPhone")->click();
    EXPECT_EQ(box("txtPhone")->text(), "5551234567");
    tick("chkAutoFormatPhone")->click();
    EXPECT_EQ(box("txtPhone")->text(), "(555) 123-4567");
    // Left again while formatted: the formatted text is what clearing brings back.
    typeNumber("txtPhone", box("txtPhone")->text());
    tick("chkAutoFormatPhone")->click();
    EXPECT_EQ(box("txtPhone")->text(), "(555) 123-4567");
}

TEST_F(PhoneComposerTest, WithoutANumberFormatTheTickIsGone) {
    // Changed before a second composer is created. With format 0 the tick is hidden and unchecked,
    // although the preference is on.
    gobjDBAdmin.intPhoneFormat = 0;
    frmSendPhone* plain = frmSendPhone::create();
    auto* format = plain->findChild<QCheckBox*>("chkAutoFormatPhone");
    EXPECT_FALSE(format->isVisible());
    EXPECT_FALSE(format->isChecked());
}

TEST_F(PhoneComposerTest, SendStoresTheMessageForTheChosenIdAndCloses) {
    // Chooses bob2 by id; the row must go to him and not to Bob, who shows the same name.
    chooseUser(bob2);
    box("txtFrom")->setText("Jo Brown");
    box("txtFrom2")->setText("Acme");
    box("txtHour")->setText("2:30 PM");
    part<QDateEdit>("dtpDate")->setDate(QDate(2024, 3, 1));
    box("txtPhone")->setText("555-0100");
    box("txtExtension")->setText("12");
    part<MultiLineTextBox>("txtMessage")->setText("Call back");
    tick("chkReq5")->setChecked(true);
    tick("chkReq6")->setChecked(true);
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"The phone message has been sent."}));
    EXPECT_FALSE(phoneOpen());
    // One refresh pass after a successful send; the failed send below makes none.
    EXPECT_EQ(pass.passes, 1);
    ASSERT_EQ(count("P"), 1);
    // P13 is the column newest() treats as the row's recipient.
    EXPECT_EQ(newest("P", "P13"), QString::number(bob2));
    EXPECT_EQ(newest("P", "P23"), QString::number(ann));
    // The typed "2:30 PM" is stored as "02:30:00 PM" beside the date box's day.
    EXPECT_EQ(newest("P", "P2") + " " + newest("P", "P1"), "03/01/2024 02:30:00 PM");
    EXPECT_EQ(newest("P", "P14") + "|" + newest("P", "P15"), "Jo Brown|Acme");
    EXPECT_EQ(newest("P", "P19") + " x" + newest("P", "P11"), "555-0100 x12");
    QString flags;
    // P3 to P10 hold the eight ticks in order, so chkReq5 and chkReq6 land in P7 and P8, the fifth
    // and sixth characters.
    for (int n = 3; n <= 10; ++n)
        flags += newest("P", QString("P%1").arg(n));
    EXPECT_EQ(flags, "00001100") << "Urgent (P7) and Stopped by (P8) only";
}

// Text that is no time goes into P1 unchanged. P2 takes the date box's unchanged date, 03/04/2024.
TEST_F(PhoneComposerTest, ATimeThatIsNoTimeIsStoredAsTyped) {
    chooseUser(cy);
    box("txtHour")->setText("around noon");
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"The phone message has been sent."}));
    EXPECT_EQ(newest("P", "P1"), "around noon");
    EXPECT_EQ(newest("P", "P2"), "03/04/2024");
}

TEST_F(PhoneComposerTest, ARecipientDeletedSinceTheListWasFilledIsRefused) {
    chooseUser(cy);
    // The recipient is deleted after the list was filled, so only a check at send time can catch
    // it.
    ASSERT_TRUE(deleteEmployee(cy));
    send();
    EXPECT_EQ(boxes.texts(), QStringList({"Please select a valid recipient."}));
    // No row is stored and the composer stays open.
    EXPECT_EQ(count("P"), 0);
    EXPECT_TRUE(phoneOpen());
}

TEST_F(PhoneComposerTest, AFailedSendKeepsEverythingTyped) {
    refuseInserts("P");
    chooseUser(cy);
    box("txtFrom")->setText("Jo Brown");
    send();
    // Compares only the last box shown.
    EXPECT_EQ(boxes.texts().last(), "The phone message could not be sent.  Please try again.  If the problem "
                                    "persists, please contact your Network Administrator.");
    // On failure the composer and its typed text stay, and no refresh pass runs.
    EXPECT_TRUE(phoneOpen());
    EXPECT_EQ(box("txtFrom")->text(), "Jo Brown");
    EXPECT_EQ(pass.passes, 0);
}

TEST_F(PhoneComposerTest, SwitchingPhoneMessagesOffClosesComposersAtThePass) {
    gobjDBAdmin.mbEnablePhoneMessages = false;
    // The composer closes at the next refresh pass after the switch, not at the switch itself.
    forms::refreshAll();
    EXPECT_FALSE(phoneOpen());
}

class ReceivedPhoneTest : public PhoneComposerTest {
protected:
    void SetUp() override {
        PhoneComposerTest::SetUp();
        // Closes the composer from PhoneComposerTest::SetUp, so the window counts start from the
        // received windows alone.
        phone->formClose();
    }
    // A message taken by Bob for Ann; its id.
    qint32 takeCall(const QString& calledAt = "03/01/2024 2:30 PM") {
        // The current user is set to Bob while storing, so Bob is the signer. Ann is restored
        // before the requery.
        gobjMyPreferences.lngUserID = bob;
        PhoneMessage m;
        m.lngForUserID = ann;
        m.strFromLine1 = "Jo Brown";
        m.strCalledAt = calledAt;
        m.strPhone = "555-0100";
        m.strMessage = "Call back\r\ntoday";
        // Ticks 1 and 5, which the opened window shows checked.
        m.lngChecks = {1, 0, 0, 0, 1, 0, 0, 0};
        EXPECT_TRUE(sendPhoneMessage(m).stored());
        gobjMyPreferences.lngUserID = ann;
        requery();
        // The new message's id, the highest P16.
        return cell("SELECT MAX(P16) FROM P").toInt();
    }
    static QString shown(QWidget* window, const char* name) { return window->findChild<QLineEdit*>(name)->text(); }
    // P20 is the flag that opening sets to "1".
    QString readFlag(qint32 id) const { return cell("SELECT P20 FROM P WHERE P16 = " + QString::number(id)); }
};

TEST_F(ReceivedPhoneTest, OpeningShowsTheMessageReadOnlyAndMarksItRead) {
    const qint32 id = takeCall();
    frmReceivedPhone* window = frmReceivedPhone::openStored(id);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(shown(window, "txtMessageFor"), "Ann Lee");
    EXPECT_EQ(shown(window, "txtSigned"), "Bob Ray");
    EXPECT_EQ(shown(window, "txtFrom"), "Jo Brown");
    EXPECT_EQ(shown(window, "txtHour") + " " + shown(window, "txtCalledOn"), "02:30:00 PM 03/01/2024");
    EXPECT_EQ(shown(window, "txtPhone"), "555-0100");
    // The stored "\r\n" shows as a single newline.
    EXPECT_EQ(window->findChild<MultiLineTextBox*>("txtMessage")->text(), "Call back\ntoday");
    EXPECT_TRUE(window->findChild<QCheckBox*>("chkReq1")->isChecked());
    EXPECT_TRUE(window->findChild<QCheckBox*>("chkReq5")->isChecked());
    EXPECT_FALSE(window->findChild<QCheckBox*>("chkReq3")->isChecked());
    // The request group is disabled and the text boxes are read-only, so nothing received can be
    // edited.
    EXPECT_FALSE(window->findChild<QGroupBox*>("fraRequest")->isEnabled());
    EXPECT_TRUE(shown(window, "txtFrom").size() > 0 && window->findChild<QLineEdit*>("txtFrom")->isReadOnly());
    EXPECT_EQ(readFlag(id), "1");
    EXPECT_EQ(glngPhoneWindowCount, 1);
    EXPECT_TRUE(textsFit(window));

    // Clears the recorded statements so the next check sees only those of the second opening.
    takeStatements();
    frmReceivedPhone* again = frmReceivedPhone::openStored(id);
    // The message is already marked read, so opening it again writes no UPDATE.
    EXPECT_TRUE(takeStatements().filter("UPDATE").isEmpty());
    // A second window on the same message opens cascaded to the right of the first.
    EXPECT_GT(again->pos().x(), window->pos().x());
    QTest::keyClick(again, Qt::Key_Escape);
    // Escape closes the second window and brings the count back to one; the row is not deleted.
    EXPECT_EQ(glngPhoneWindowCount, 1);
    EXPECT_EQ(count("P"), 1);
}

TEST_F(ReceivedPhoneTest, CascadedWindowsStayWholeOnTheWorkAreaAndOnlyTheEleventhOpensOnTheFirst) {
    const qint32 id = takeCall();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    const auto text = [](const QRect& r) {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    };
    QList<QRect> frames;
    // Twelve openings: each frame must lie wholly inside the screen's available area.
    for (int i = 0; i < 12; ++i) {
        frmReceivedPhone* window = frmReceivedPhone::openStored(id);
        ASSERT_NE(window, nullptr);
        frames << window->frameGeometry();
        EXPECT_TRUE(area.contains(frames.last())) << i << ": " << text(frames.last()) << " on " << text(area);
    }
    // indexOf returning i means no earlier window shares frame i, so openings 1 to 9 all take new
    // places.
    for (int i = 1; i < 10; ++i)
        EXPECT_EQ(frames.indexOf(frames[i]), i) << i << " opens on an earlier window: " << text(frames[i]);
    // The positions repeat every ten: opening 10 takes the frame of opening 0, and 11 that of 1.
    EXPECT_EQ(frames[10], frames[0]) << "the eleventh starts the cascade over";
    EXPECT_EQ(frames[11], frames[1]);
}

TEST_F(ReceivedPhoneTest, AFreeTextTimeIsShownAsStored) {
    // A stored call time of "03/01/2024 after lunch" is split into the date and the free text
    // after it.
    frmReceivedPhone* window = frmReceivedPhone::openStored(takeCall("03/01/2024 after lunch"));
    EXPECT_EQ(shown(window, "txtHour"), "after lunch");
    EXPECT_EQ(shown(window, "txtCalledOn"), "03/01/2024");
}

TEST_F(ReceivedPhoneTest, OnlyTheUsersOwnMessagesOpen) {
    gobjMyPreferences.lngUserID = ann;
    // Ann sends a message for Bob, so it is not hers to open.
    PhoneMessage forBob;
    forBob.lngForUserID = bob;
    forBob.strCalledAt = "03/01/2024 2:30 PM";
    ASSERT_TRUE(sendPhoneMessage(forBob).stored());
    requery();
    EXPECT_EQ(frmReceivedPhone::openStored(cell("SELECT MAX(P16) FROM P").toInt()), nullptr);
    EXPECT_EQ(loadedCount("frmReceivedPhone"), 0);
    EXPECT_EQ(glngPhoneWindowCount, 0);
}

TEST_F(ReceivedPhoneTest, DeleteAsksAndTheSwitchOnlyChangesTheStatus) {
    const qint32 id = takeCall();
    frmReceivedPhone* window = frmReceivedPhone::openStored(id);
    gobjDBAdmin.mbEnablePhoneMessages = false;
    forms::refreshAll();
    // Turning phone messages off and refreshing leaves the window open; only its status label
    // changes.
    EXPECT_EQ(window->findChild<QLabel*>("lblStatus")->text(), "Phone system disabled");
    EXPECT_TRUE(textsFit(window));
    // Answers the two delete questions in order. The first "No" leaves the row; the second "Yes"
    // deletes it and closes the window.
    boxes.messageAnswers = {BoxResult::No, BoxResult::Yes};
    window->findChild<QPushButton*>("cmdDelete")->click();
    EXPECT_EQ(count("P"), 1);
    window->findChild<QPushButton*>("cmdDelete")->click();
    // The question is asked both times.
    EXPECT_EQ(boxes.texts(), QStringList(2, "Are you sure you want to delete this phone message?"));
    EXPECT_EQ(count("P"), 0);
    EXPECT_EQ(loadedCount("frmReceivedPhone"), 0);
    EXPECT_EQ(glngPhoneWindowCount, 0);
}

} // namespace
