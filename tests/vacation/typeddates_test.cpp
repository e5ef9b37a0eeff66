/*
 * Checks that dates typed into the holiday page of the manager, the vacation add and edit window
 * and the send-request window are stored as mm/dd/yyyy, and that text the window cannot read is
 * reported, leaves the focus in that box and stores nothing. TypedHolidayTest runs on VacmgrTest's
 * database (today 01/09/2025), and TypedVacationTest on VacationTest's (today 05/06/2024). Both
 * fixtures find widgets by object name, type through typeIntoDateBox and click through
 * clickWithMouse, then compare the BoxRecorder's messages and the stored rows. Each window is
 * deleted in TearDown before the base TearDown disconnects the database.
 */
#include "vacationfixture.h"
#include "vacmgrfixture.h"

#include "support/datetyping.h"
#include "support/textfit.h"
#include "vacation/widgets/frmSendVacationRequest.h"
#include "vacation/widgets/frmVacationAddEdit.h"
#include "vacation/widgets/frmVacationManager.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <vector>

namespace {

struct TypedDate {
    const char* box;
    const char* text;
};

// The message expected for "12/2", text with no year, which every window refuses.
const QString kUnread = QStringLiteral("The date '12/2' could not be read.  Please enter the date as mm/dd/yyyy.");

// The holiday page of the manager; today is 01/09/2025.
class TypedHolidayTest : public VacmgrTest {
protected:
    // Tab index 1 is the holiday page. The window is shown so that hasFocus() can be checked
    // later. The messages are cleared so that anything raised while opening is not counted.
    void open() {
        manager = new frmVacationManager;
        child<QTabWidget>("tbsVacaManager")->setCurrentIndex(1);
        manager->show();
        boxes.clear();
    }
    // The window is deleted through the QPointer, so delete gets null if it is already gone. This
    // must run before the base TearDown disconnects the database.
    void TearDown() override {
        delete manager.data();
        VacmgrTest::TearDown();
    }
    // findChild gives null for an unknown name, and type() and click() would then get that null
    // widget.
    template <class T> T* child(const char* name) const { return manager->findChild<T*>(QString::fromLatin1(name)); }
    void type(const TypedDate& typed) const { typeIntoDateBox(child<QDateEdit>(typed.box), typed.text); }
    void click(const char* button) const { clickWithMouse(child<QPushButton>(button)); }

    QPointer<frmVacationManager> manager;
};

TEST_F(TypedHolidayTest, TypedDatesAreWhatAddStores) {
    // Single-day case: only From is typed and To is stored equal to it. Multi-day case: "1/2/2027"
    // comes back padded as "01/02/2027".
    const struct {
        bool multiDay;
        std::vector<TypedDate> typed;
        const char* from;
        const char* to;
    } cases[] = {
        {false, {{"dtpAddHolidayFrom", "12/24/2026"}}, "12/24/2026", "12/24/2026"},
        {true, {{"dtpAddHolidayFrom", "12/24/2026"}, {"dtpAddHolidayTo", "1/2/2027"}}, "12/24/2026", "01/02/2027"},
    };
    open();
    // n gives each add its own name ("Holiday 1", "Holiday 2") so getHolidayID finds the right
    // row, and it tags any failure with its case.
    int n = 0;
    for (const auto& c : cases) {
        const QString name = QStringLiteral("Holiday %1").arg(++n);
        // Cleared for each case so that exactly one confirmation is expected per add.
        boxes.clear();
        child<QLineEdit>("txtAddHoliday")->setText(name);
        child<QCheckBox>("chkMultiDayAdd")->setChecked(c.multiDay);
        for (const TypedDate& typed : c.typed)
            type(typed);
        click("cmdAddHoliday");
        EXPECT_EQ(boxes.texts(), QStringList({"The holiday has been added to the vacation schedule."})) << n;
        const qint32 id = getHolidayID(name);
        EXPECT_EQ(storedH(id, "H1"), c.from) << n;
        EXPECT_EQ(storedH(id, "H4"), c.to) << n;
    }
}

// Labor Day is moved from 09/01 to 09/02 by typing only From. With the single-day edit, To is
// expected to follow From.
TEST_F(TypedHolidayTest, ATypedDateIsWhatApplyStores) {
    const qint32 labor = addStoredHoliday("Labor Day", "09/01/2025", "09/01/2025");
    open();
    QComboBox* list = child<QComboBox>("cboHolidayList");
    list->setCurrentIndex(list->findText("Labor Day"));
    // setCurrentIndex does not emit activated in Qt, so the signal is sent by hand to load the
    // holiday into the edit boxes.
    emit list->activated(list->currentIndex());
    type({"dtpEditHolidayFrom", "9/2/2025"});
    click("cmdSaveHoliday");
    // A successful save raises no message at all.
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(storedH(labor, "H1"), "09/02/2025");
    EXPECT_EQ(storedH(labor, "H4"), "09/02/2025");
}

// "12/2" is refused. No H row is added, the focus is back in From, the typed text is left as it
// was, and the date underneath is still today, 2025-01-09.
TEST_F(TypedHolidayTest, AnUnreadDateIsReportedAndNothingIsAdded) {
    open();
    child<QLineEdit>("txtAddHoliday")->setText("Winter");
    type({"dtpAddHolidayFrom", "12/2"});
    click("cmdAddHoliday");
    EXPECT_EQ(boxes.texts(), QStringList({kUnread}));
    EXPECT_EQ(count("H"), 0);
    QDateEdit* from = child<QDateEdit>("dtpAddHolidayFrom");
    EXPECT_TRUE(from->hasFocus());
    EXPECT_EQ(from->text(), "12/2");
    EXPECT_EQ(from->date(), QDate(2025, 1, 9));
}

// Every picker first shows today in the system locale's long form. 2025-09-24 is then set so that
// textsFit checks the widest weekday and month names. "24.12.2026" (day first, dots) is refused
// like "12/2".
TEST_F(TypedHolidayTest, ThePickersShowTheLongFormAndTextTheyCannotReadAsTyped) {
    open();
    child<QCheckBox>("chkMultiDayAdd")->setChecked(true);
    child<QCheckBox>("chkMultiDayEdit")->setChecked(true);
    for (const char* name : {"dtpAddHolidayFrom", "dtpAddHolidayTo", "dtpEditHolidayFrom", "dtpEditHolidayTo"}) {
        QDateEdit* picker = child<QDateEdit>(name);
        EXPECT_EQ(picker->text(), QLocale::system().toString(QDate(2025, 1, 9), QLocale::LongFormat)) << name;
        picker->setDate(QDate(2025, 9, 24)); // a long weekday in a long month
    }
    EXPECT_TRUE(textsFit(manager));

    child<QLineEdit>("txtAddHoliday")->setText("Winter");
    type({"dtpAddHolidayFrom", "24.12.2026"});
    click("cmdAddHoliday");
    EXPECT_EQ(boxes.texts(),
              QStringList({"The date '24.12.2026' could not be read.  Please enter the date as mm/dd/yyyy."}));
    EXPECT_EQ(count("H"), 0);
}

// The vacation editor and the request; today is 05/06/2024, Ann a full administrator.
class TypedVacationTest : public VacationTest {
protected:
    void TearDown() override {
        for (QPointer<QWidget>& window : windows)
            delete window.data();
        VacationTest::TearDown();
    }
    template <class T> T* child(QWidget* window, const char* name) const {
        return window->findChild<T*>(QString::fromLatin1(name));
    }
    // Types the dates, clicks the button.
    void typeAndClick(QWidget* window, const std::vector<TypedDate>& typed, const char* button) {
        windows << window;
        for (const TypedDate& date : typed)
            typeIntoDateBox(child<QDateEdit>(window, date.box), date.text);
        clickWithMouse(child<QPushButton>(window, button));
    }
    // The editor opens in add mode for Bob. A failed open is recorded, but the window is still
    // returned.
    QWidget* editorAdding() const {
        auto* editor = new frmVacationAddEdit;
        EXPECT_TRUE(editor->formOpenAdd("Ray, Bob"));
        return editor;
    }
    QWidget* editorEditing(qint32 entry) const {
        auto* editor = new frmVacationAddEdit;
        EXPECT_TRUE(editor->formOpenEdit(entry));
        return editor;
    }
    // The request goes to Bob. The current user (set by become) is the sender.
    QWidget* requestToBob() const {
        frmSendVacationRequest* request = frmSendVacationRequest::showRequest();
        QComboBox* to = child<QComboBox>(request, "cboTo");
        to->setCurrentIndex(to->findText("Ray, Bob"));
        return request;
    }

    QList<QPointer<QWidget>> windows;
};

// The three windows, in turn: add, edit of a stored entry, and a request from Cy. "2024-07-05"
// shows that a year-first form is read too. Request dates are decoded with Bob's id as the code.
TEST_F(TypedVacationTest, TypedDatesAreWhatTheWindowsStore) {
    typeAndClick(editorAdding(), {{"dtpFromAdd", "6/3/2024"}, {"dtpToAdd", "06/07/2024"}}, "cmdAdd");
    EXPECT_EQ(rows("SELECT W1, W5 FROM W"), QStringList({"06/03/2024|06/07/2024"}));

    const qint32 entry = addEntry(cy, "06/03/2024", "06/07/2024");
    typeAndClick(editorEditing(entry), {{"dtpToEdit", "6/10/2024"}}, "cmdApply");
    // Filtered by W2 because W now holds two entries.
    EXPECT_EQ(rows(QString("SELECT W1, W5 FROM W WHERE W2 = %1").arg(entry)), QStringList({"06/03/2024|06/10/2024"}));

    become(cy);
    typeAndClick(requestToBob(), {{"dtpFrom", "7/1/2024"}, {"dtpTo", "2024-07-05"}}, "cmdSubmit");
    EXPECT_EQ(rows("SELECT V8, V10 FROM V", bob), QStringList({"07/01/2024|07/05/2024"}));
}

TEST_F(TypedVacationTest, TheRequestsPickersShowTheLongForm) {
    become(cy);
    QWidget* request = requestToBob();
    // typeAndClick adds the window again. After the first delete both QPointers read null, so the
    // second delete is of null.
    windows << request;
    for (const char* name : {"dtpFrom", "dtpTo"}) {
        QDateEdit* picker = child<QDateEdit>(request, name);
        EXPECT_EQ(picker->text(), QLocale::system().toString(QDate(2024, 5, 6), QLocale::LongFormat)) << name;
        picker->setDate(QDate(2024, 9, 25));
    }
    EXPECT_TRUE(textsFit(request));
    typeAndClick(request, {{"dtpFrom", "7/1/2024"}, {"dtpTo", "2024-07-05"}}, "cmdSubmit");
    EXPECT_EQ(rows("SELECT V8, V10 FROM V", bob), QStringList({"07/01/2024|07/05/2024"}));
}

// One case for each window type. Afterwards the only W row is the one added directly, its memo
// (W3) still empty, and no request exists.
TEST_F(TypedVacationTest, AnUnreadDateStopsEveryWindow) {
    const qint32 entry = addEntry(cy, "06/03/2024", "06/07/2024");
    const struct {
        std::function<QWidget*()> open;
        const char* box;
        const char* button;
    } cases[] = {
        {[this] { return editorAdding(); }, "dtpToAdd", "cmdAdd"},
        {[this, entry] { return editorEditing(entry); }, "dtpFromEdit", "cmdApply"},
        {[this] { return requestToBob(); }, "dtpTo", "cmdSubmit"},
    };
    for (const auto& c : cases) {
        boxes.clear();
        // Only the edit window has txtAutoMemoEdit, so findChild returns null for the others and
        // the memo step is skipped.
        QWidget* window = c.open();
        // A change elsewhere, so that Apply is on.
        if (QLineEdit* memo = child<QLineEdit>(window, "txtAutoMemoEdit"))
            memo->setText("Away");
        typeAndClick(window, {{c.box, "12/2"}}, c.button);
        EXPECT_EQ(boxes.texts(), QStringList({kUnread})) << c.box;
        EXPECT_TRUE(child<QDateEdit>(window, c.box)->hasFocus()) << c.box;
    }
    EXPECT_EQ(count("W"), 1);
    EXPECT_EQ(rows(QString("SELECT W1, W5, W3 FROM W")), QStringList({"06/03/2024|06/07/2024|"}));
    EXPECT_EQ(count("V"), 0);
}

} // namespace
