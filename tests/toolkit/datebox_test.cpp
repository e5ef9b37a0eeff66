/*
 * Tests the date box in a shown, active window. Typed text becomes the date when a button is
 * clicked, Return is pressed or areDateBoxesRead is called. Text the box cannot read stays shown
 * and is reported through the box service. Arrow keys step the part under the cursor, and the long
 * display shows and reads the system locale's long form. Most tests start with focus on the button
 * above the box and press Tab, so the whole text is selected before typing, and read the date that
 * clicking Add stored.
 */
#include "toolkit/widgets/datebox.h"

#include "platform/boxes.h"
#include "platform/port.h"
#include "support/textfit.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Its one-digit month and day show zero-padded, as 01/09/2025; where a test expects the date to be
// unchanged, it expects this one.
const QDate kStart(2025, 1, 9);

// A shown, active window with a button above the date box (first in the tab order) and an "Add" button that
// records the date the box holds when it is clicked.
class DateBoxTest : public testing::Test {
protected:
    void SetUp() override {
        auto* layout = new QVBoxLayout(&host);
        before = new QPushButton(QStringLiteral("Before"), &host);
        box = makeDateBox(&host, "dtpTest");
        add = new QPushButton(QStringLiteral("Add"), &host);
        add->setDefault(true);
        layout->addWidget(before);
        layout->addWidget(box);
        layout->addWidget(add);
        box->setDate(kStart);
        // The lambda stores the box's date at the moment of the click, so a test sees exactly what
        // a button clicked right after typing would read.
        QObject::connect(add, &QPushButton::clicked, add, [this] { read = box->date(); });
        host.show();
        host.activateWindow();
        // Key clicks and focus changes need an active window; without it, Tab would not move focus
        // into the box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&host));
        before->setFocus();
    }
    // Tab from the button above: the box takes the focus with its whole text selected.
    void tabIn() const {
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_TRUE(box->hasFocus());
    }
    void clickAdd() const { QTest::mouseClick(add, Qt::LeftButton); }
    QLineEdit* edit() const { return box->findChild<QLineEdit*>(); }
    QString shown() const { return edit()->text(); }

    BoxRecorder boxes;
    // Declared before host, so host and its widgets are destroyed while the recorder is still set.
    ScopedOverride<BoxService> m_boxes{setBoxService, &boxes};
    QWidget host;
    QPushButton* before = nullptr;
    DateBox* box = nullptr;
    QPushButton* add = nullptr;
    QDate read;
};

TEST_F(DateBoxTest, IsSetUpAsEveryDateBox) {
    EXPECT_EQ(box->displayFormat(), "MM/dd/yyyy");
    EXPECT_TRUE(box->calendarPopup());
    EXPECT_TRUE(box->keyboardTracking());
    EXPECT_EQ(box->objectName(), "dtpTest");
    EXPECT_EQ(shown(), "01/09/2025");
}

TEST_F(DateBoxTest, ATypedDateIsWhatAButtonClickedRightAfterReads) {
    const struct {
        const char* typed;
        QDate date;
        const char* shownAfter;
    } cases[] = {
        {"12/24/2026", QDate(2026, 12, 24), "12/24/2026"},
        {"1/2/2026", QDate(2026, 1, 2), "01/02/2026"},
        {"2026-12-24", QDate(2026, 12, 24), "12/24/2026"},
        {" 07/04/2026 ", QDate(2026, 7, 4), "07/04/2026"},
        {"02/29/2028", QDate(2028, 2, 29), "02/29/2028"},
        // Text the box cannot read leaves the date as it was and stays shown for the action to report.
        {"12/2", kStart, "12/2"},
        {"02/30/2026", kStart, "02/30/2026"},
        {"13/01/2026", kStart, "13/01/2026"},
        {"12/24/26", kStart, "12/24/26"},
        {"12242026", kStart, "12242026"},
    };
    for (const auto& c : cases) {
        // Each case starts again from kStart with focus outside the box, so the Tab selects all of
        // the last case's text.
        box->setDate(kStart);
        before->setFocus();
        tabIn();
        QTest::keyClicks(box, QString::fromLatin1(c.typed));
        clickAdd();
        EXPECT_EQ(read, c.date) << c.typed;
        EXPECT_EQ(shown(), c.shownAfter) << c.typed;
        // A date is typed only when the text was read; the cases whose date stays kStart are
        // exactly the unread ones.
        EXPECT_EQ(box->typedDate().has_value(), c.date != kStart) << c.typed;
    }
}

TEST_F(DateBoxTest, TextItCannotReadIsKeptAndReportedAsTyped) {
    for (const char* typed : {"24.12.2026", "Dec 24, 2026"}) {
        // Cleared so that each case sees only its own message.
        boxes.clear();
        before->setFocus();
        tabIn();
        QTest::keyClicks(box, QString::fromLatin1(typed));
        clickAdd();
        EXPECT_EQ(shown(), typed);
        EXPECT_EQ(read, kStart) << typed;
        EXPECT_FALSE(areDateBoxesRead({box})) << typed;
        EXPECT_EQ(boxes.texts(), QStringList({QStringLiteral("The date '%1' could not be read.  Please enter the date "
                                                             "as mm/dd/yyyy.")
                                                  .arg(QString::fromLatin1(typed))}));
        // The whole unread text is left selected, ready to be typed over.
        EXPECT_EQ(edit()->selectedText(), typed);
    }
}

TEST_F(DateBoxTest, EachWayOfSelectingThenTypingTakesTheDate) {
    // Three ways to replace the text: Tab selects it all, Ctrl+A selects it all, and a click
    // followed by End and ten Backspaces deletes all ten characters of 01/09/2025.
    const std::function<void()> selects[] = {
        [this] { tabIn(); },
        [this] {
            box->setFocus();
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        },
        [this] {
            QTest::mouseClick(edit(), Qt::LeftButton, {}, QPoint(4, edit()->height() / 2));
            QTest::keyClick(box, Qt::Key_End);
            for (int i = 0; i < 10; ++i)
                QTest::keyClick(box, Qt::Key_Backspace);
        },
    };
    int way = 0;
    for (const auto& select : selects) {
        box->setDate(kStart);
        before->setFocus();
        select();
        QTest::keyClicks(box, QStringLiteral("12/24/2026"));
        clickAdd();
        // The counter names which way of selecting failed.
        EXPECT_EQ(read, QDate(2026, 12, 24)) << way++;
    }
}

TEST_F(DateBoxTest, EnterPassesATypedDateOnAndKeepsUnreadText) {
    tabIn();
    QTest::keyClicks(box, QStringLiteral("3/4/2026"));
    // Return reads the text at once, without focus leaving the box.
    QTest::keyClick(box, Qt::Key_Return);
    EXPECT_EQ(box->date(), QDate(2026, 3, 4));
    EXPECT_EQ(shown(), "03/04/2026");

    edit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("3/4"));
    QTest::keyClick(box, Qt::Key_Return);
    // The unread "3/4" leaves the date read before, 2026-03-04, unchanged.
    EXPECT_EQ(box->date(), QDate(2026, 3, 4));
    EXPECT_EQ(shown(), "3/4");
}

TEST_F(DateBoxTest, UnreadTextIsReportedAndSelectedForRetyping) {
    tabIn();
    QTest::keyClicks(box, QStringLiteral("12/2"));
    before->setFocus();
    // With focus moved away, the check returns false, shows one exclamation box, puts focus back
    // in the box and selects the text.
    EXPECT_FALSE(areDateBoxesRead({box}));
    EXPECT_EQ(boxes.texts(), QStringList({"The date '12/2' could not be read.  Please enter the date as mm/dd/yyyy."}));
    EXPECT_EQ(boxes.messages.value(0).icon, BoxIcon::Exclamation);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(edit()->selectedText(), "12/2");

    // Retyped, or set from code (the calendar pop-up does so): read again.
    QTest::keyClicks(box, QStringLiteral("12/24/2026"));
    // Cleared after retyping, so the check below can show that no new message came.
    boxes.clear();
    EXPECT_TRUE(areDateBoxesRead({box}));
    edit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("99"));
    // Setting the date over the unread "99" replaces the text, and the box counts as read again.
    box->setDate(kStart);
    EXPECT_TRUE(areDateBoxesRead({box}));
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(shown(), "01/09/2025");
}

TEST_F(DateBoxTest, ArrowKeysStepThePartUnderTheCursor) {
    // With all of the text selected, Up steps the month, from 2025-01-09 to 2025-02-09, and
    // selects "02".
    tabIn(); // all selected: the month
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2025, 2, 9));
    EXPECT_EQ(edit()->selectedText(), "02");
    // Index 4 in "02/09/2025" falls in the day, so Down gives the 8th; index 8 below falls in the
    // year, so Up gives 2026.
    edit()->setCursorPosition(4);
    QTest::keyClick(box, Qt::Key_Down);
    EXPECT_EQ(box->date(), QDate(2025, 2, 8));
    EXPECT_EQ(edit()->selectedText(), "08");
    edit()->setCursorPosition(8);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2026, 2, 8));
    EXPECT_EQ(edit()->selectedText(), "2026");

    // Over text it cannot read, a step starts from the last date and replaces the text.
    edit()->selectAll();
    QTest::keyClicks(box, QStringLiteral("7/"));
    // Over "7/" the step starts from the last date, 2026-02-08, and the day steps up to the 9th.
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2026, 2, 9));
    EXPECT_EQ(shown(), "02/09/2026");
}

TEST_F(DateBoxTest, TabLeavesTheBox) {
    tabIn();
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_TRUE(add->hasFocus());
}

// The long display: the workstation's long date form, read back as shown, typed dates read as in every box.
class LongDateBoxTest : public DateBoxTest {
protected:
    void SetUp() override {
        DateBoxTest::SetUp();
        // Switched after the base setup, so kStart, already set, is shown in the long form.
        box->showLongDates();
    }
    // The expected text is built from the system locale, so the tests hold whatever language the
    // workstation uses.
    static QString longForm(const QDate& day) { return QLocale::system().toString(day, QLocale::LongFormat); }
};

TEST_F(LongDateBoxTest, ShowsTheLongFormAndReadsWhatItShows) {
    EXPECT_EQ(shown(), longForm(kStart));
    EXPECT_NE(shown(), "01/09/2025");
    EXPECT_EQ(box->typedDate(), kStart);
    EXPECT_TRUE(areDateBoxesRead({box}));
    EXPECT_TRUE(boxes.texts().isEmpty());

    tabIn();
    QTest::keyClicks(box, QStringLiteral("12/24/2026"));
    clickAdd();
    EXPECT_EQ(read, QDate(2026, 12, 24));
    // Leaving the box redraws the typed short date in the long form.
    QTest::keyClick(box, Qt::Key_Tab);
    EXPECT_EQ(shown(), longForm(QDate(2026, 12, 24)));
    EXPECT_EQ(box->typedDate(), QDate(2026, 12, 24));

    // Edited in place, the long form is read as well.
    box->setDate(kStart);
    // Set straight on the edit, bypassing key clicks, to show that typedDate parses the long form
    // itself.
    edit()->setText(longForm(QDate(2025, 3, 4)));
    EXPECT_EQ(box->typedDate(), QDate(2025, 3, 4));
}

TEST_F(LongDateBoxTest, ArrowKeysStepThePartUnderTheCursor) {
    tabIn();
    QTest::keyClick(box, Qt::Key_End); // in the year
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2026, 1, 9));
    EXPECT_EQ(edit()->selectedText(), "2026");
    // The month is found by its name, because its place in the long form depends on the locale; +1
    // puts the cursor inside the name.
    const int month = shown().indexOf(QLocale::system().monthName(1));
    ASSERT_GE(month, 0);
    edit()->setCursorPosition(month + 1);
    QTest::keyClick(box, Qt::Key_Up);
    EXPECT_EQ(box->date(), QDate(2026, 2, 9));
    EXPECT_EQ(edit()->selectedText(), QLocale::system().monthName(2));
}

TEST_F(LongDateBoxTest, TheWidestDateFits) {
    for (const QDate& day : {QDate(2025, 9, 24), QDate(2026, 12, 30), QDate(2027, 2, 28)}) {
        box->setDate(day);
        // Posted events are delivered first, so the new text and layout are in place before
        // textsFit measures them.
        QCoreApplication::sendPostedEvents();
        EXPECT_TRUE(textsFit(&host)) << shown().toStdString();
    }
}

} // namespace
