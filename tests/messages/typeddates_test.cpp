/*
 * Tests typing the call's date into the phone composer's date box. SetUp opens a composer,
 * addresses it to Bob and sets the call time to 2:30 PM. typeAndSend types into the date box and
 * clicks Send with the mouse, so focus leaves the box as a user's click would. A full date is
 * stored as the call's day; a partial one gives an error box, stores nothing and keeps the
 * composer open.
 */
#include "notewindowsfixture.h"

#include "messages/widgets/frmSendPhone.h"
#include "support/datetyping.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The phone message composer, addressed to Bob, the call taken at 2:30 PM.
class TypedCallDateTest : public NoteWindowsFixture {
protected:
    void SetUp() override {
        NoteWindowsFixture::SetUp();
        phone = frmSendPhone::create();
        QComboBox* names = phone->findChild<QComboBox*>("cboNames");
        names->setCurrentIndex(names->findData(bob));
        // activated is emitted by hand because setCurrentIndex does not emit it.
        emit names->activated(names->currentIndex());
        phone->findChild<QLineEdit*>("txtHour")->setText("2:30 PM");
    }
    void typeAndSend(const char* text) const {
        typeIntoDateBox(phone->findChild<QDateEdit*>("dtpDate"), text);
        clickWithMouse(phone->findChild<QPushButton*>("cmdSend"));
    }

    frmSendPhone* phone = nullptr;
};

TEST_F(TypedCallDateTest, TheTypedDayIsTheDayOfTheCall) {
    // "3/1/2024" is stored as "03/01/2024", with the hour as "02:30:00 PM".
    typeAndSend("3/1/2024");
    EXPECT_EQ(boxes.texts(), QStringList({"The phone message has been sent."}));
    EXPECT_EQ(newest("P", "P2") + " " + newest("P", "P1"), "03/01/2024 02:30:00 PM");
}

TEST_F(TypedCallDateTest, AnUnreadDayIsReportedAndNothingIsSent) {
    // "12/2" has no year, so it cannot be read and nothing is sent.
    typeAndSend("12/2");
    EXPECT_EQ(boxes.texts(), QStringList({"The date '12/2' could not be read.  Please enter the date as mm/dd/yyyy."}));
    EXPECT_EQ(count("P"), 0);
    EXPECT_EQ(loadedCount("frmSendPhone"), 1);
}

} // namespace
