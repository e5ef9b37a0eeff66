/*
 * Tests the holiday page of frmVacationManager, tab index 1, and buildHolidayUpdateSQL. The
 * fixture opens the manager on that tab and drives its line edits, date pickers and
 * cboHolidayList. Holidays are stored in table H and read back through storedH: H3 is the name, H1
 * the first day and H4 the last, as MM/dd/yyyy text. Answers queued in boxes.messageAnswers settle
 * each save or delete question in order.
 */
#include "vacation/holidays.h"
#include "vacation/widgets/frmVacationManager.h"
#include "vacmgrfixture.h"

#include "db/modBrevantixGets.h"
#include "db/updatesql.h"
#include "support/dictionaryfixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace {

class HolidayPageTest : public VacmgrTest {
protected:
    // manager.data() is null once the window is gone, as after OK, and deleting null does nothing.
    void TearDown() override {
        delete manager.data();
        VacmgrTest::TearDown();
    }
    void open() {
        manager = new frmVacationManager;
        child<QTabWidget>("tbsVacaManager")->setCurrentIndex(1);
        manager->show();
        // Boxes raised while the page loads are cleared, so each test sees only the boxes its own
        // actions cause.
        boxes.clear();
    }
    template <class T> T* child(const char* name) const { return manager->findChild<T*>(QString::fromLatin1(name)); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }
    void type(const char* box, const QString& text) const { child<QLineEdit>(box)->setText(text); }
    void setDay(const char* picker, const QDate& day) const { child<QDateEdit>(picker)->setDate(day); }
    // setCurrentIndex does not emit activated, so the helper emits it to make the page load the
    // chosen holiday.
    void chooseHoliday(const QString& name) const {
        QComboBox* list = child<QComboBox>("cboHolidayList");
        list->setCurrentIndex(list->findText(name));
        emit list->activated(list->currentIndex());
    }
    QString listed() const { return child<QComboBox>("cboHolidayList")->currentText(); }
    bool applyOn() const { return child<QPushButton>("cmdSaveHoliday")->isEnabled(); }

    QPointer<frmVacationManager> manager;
};

// A one-day add writes its From date into both H1 and H4 and clears the name box. The new holiday
// is listed right after the placeholder, and one refresh pass runs. With chkMultiDayAdd ticked,
// equal dates are stored, while From May 3 with To May 2 gives one refusal, leaving two rows.
TEST_F(HolidayPageTest, AddStoresTheNameAndTheDaysAsMonthDayYear) {
    open();
    EXPECT_EQ(listed(), "<select holiday>");
    EXPECT_FALSE(child<QLineEdit>("txtEditName")->isEnabled());
    type("txtAddHoliday", "New Year");
    setDay("dtpAddHolidayFrom", QDate(2026, 1, 1));
    setDay("dtpAddHolidayTo", QDate(2026, 3, 31)); // hidden while one day: ignored
    click("cmdAddHoliday");
    EXPECT_EQ(boxes.texts(), QStringList({"The holiday has been added to the vacation schedule."}));
    const qint32 id = getHolidayID("New Year");
    ASSERT_GT(id, 0);
    EXPECT_EQ(storedH(id, "H1"), "01/01/2026");
    EXPECT_EQ(storedH(id, "H4"), "01/01/2026");
    EXPECT_TRUE(child<QLineEdit>("txtAddHoliday")->text().isEmpty());
    EXPECT_EQ(child<QComboBox>("cboHolidayList")->itemText(1), "New Year");
    EXPECT_EQ(recorder.passes, 1);

    // Several days, From equal to To accepted, later than To refused.
    child<QCheckBox>("chkMultiDayAdd")->setChecked(true);
    type("txtAddHoliday", "Same Day");
    setDay("dtpAddHolidayFrom", QDate(2026, 5, 1));
    setDay("dtpAddHolidayTo", QDate(2026, 5, 1));
    click("cmdAddHoliday");
    EXPECT_GT(getHolidayID("Same Day"), 0);
    boxes.clear();
    child<QCheckBox>("chkMultiDayAdd")->setChecked(true);
    type("txtAddHoliday", "Backwards");
    setDay("dtpAddHolidayFrom", QDate(2026, 5, 3));
    setDay("dtpAddHolidayTo", QDate(2026, 5, 2));
    click("cmdAddHoliday");
    EXPECT_EQ(boxes.texts(),
              QStringList({"The holiday 'From' date must be the same, or earlier, than the holiday 'To' date."}));
    EXPECT_EQ(count("H"), 2);
}

// Each case starts from cleared boxes and must raise exactly its own refusal. Blank names come
// first, then the double quote as an invalid character, then duplicates after trimming and
// ignoring case; the message quotes the trimmed text ("labor day"). None of the five adds stores a
// row.
TEST_F(HolidayPageTest, NamesAreCheckedInTheirOrder) {
    addStoredHoliday("Labor Day", "09/01/2025", "09/01/2025");
    open();
    const struct {
        const char* name;
        const char* refusal;
    } cases[] = {
        {"", "Please enter a name for the holiday."},
        {"   ", "Please enter a name for the holiday."},
        {"Say \"hi\"",
         "The holiday name contains an invalid character.  The following character(s) are not valid:  \""},
        {"Labor Day", "The holiday 'Labor Day' already exists."},
        {"  labor day ", "The holiday 'labor day' already exists."},
    };
    for (const auto& c : cases) {
        boxes.clear();
        type("txtAddHoliday", c.name);
        click("cmdAddHoliday");
        EXPECT_EQ(boxes.texts(), QStringList({c.refusal})) << c.name;
    }
    EXPECT_EQ(count("H"), 1);
}

// Winter Break spans three days, so the multi-day box is ticked and the To picker shows. Labor Day
// is one day, so both are off. Apply stays disabled until something changes.
TEST_F(HolidayPageTest, ApplyWritesOnlyTheChangedValues) {
    const qint32 labor = addStoredHoliday("Labor Day", "09/01/2025", "09/01/2025");
    const qint32 winter = addStoredHoliday("Winter Break", "12/24/2025", "12/26/2025");
    open();
    chooseHoliday("Winter Break");
    EXPECT_TRUE(child<QCheckBox>("chkMultiDayEdit")->isChecked());
    EXPECT_TRUE(child<QDateEdit>("dtpEditHolidayTo")->isVisibleTo(manager));
    EXPECT_FALSE(applyOn());
    chooseHoliday("Labor Day");
    EXPECT_FALSE(child<QCheckBox>("chkMultiDayEdit")->isChecked());
    EXPECT_FALSE(child<QDateEdit>("dtpEditHolidayTo")->isVisibleTo(manager));

    // Another letter case of its own name passes; another holiday's name does not.
    type("txtEditName", "LABOR DAY");
    EXPECT_TRUE(applyOn());
    click("cmdSaveHoliday");
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(storedH(labor, "H3"), "LABOR DAY");
    EXPECT_EQ(storedH(labor, "H1"), "09/01/2025");
    EXPECT_EQ(listed(), "<select holiday>");

    chooseHoliday("LABOR DAY");
    type("txtEditName", "Winter Break");
    click("cmdSaveHoliday");
    EXPECT_EQ(boxes.texts(), QStringList({"The holiday 'Winter Break' already exists."}));
    EXPECT_TRUE(applyOn());

    // A new day of a one-day holiday moves both ends.
    boxes.clear();
    type("txtEditName", "LABOR DAY");
    // For a one-day holiday, a new From of September 2 is also written to H4. Winter Break's H4
    // keeps December 26.
    setDay("dtpEditHolidayFrom", QDate(2025, 9, 2));
    click("cmdSaveHoliday");
    EXPECT_EQ(storedH(labor, "H1"), "09/02/2025");
    EXPECT_EQ(storedH(labor, "H4"), "09/02/2025");
    EXPECT_EQ(storedH(winter, "H4"), "12/26/2025");
}

// Choosing another holiday with an unsaved rename asks about the loaded one by its stored name.
// Cancel keeps Labor Day and the typed text. No loads Winter Break and leaves Labor Day's stored
// name unchanged.
TEST_F(HolidayPageTest, PendingChangesAreOfferedBeforeAnotherHolidayLoads) {
    const qint32 labor = addStoredHoliday("Labor Day", "09/01/2025", "09/01/2025");
    const qint32 winter = addStoredHoliday("Winter Break", "12/24/2025", "12/26/2025");
    open();
    chooseHoliday("Labor Day");
    type("txtEditName", "Labour Day");

    boxes.messageAnswers = {BoxResult::Cancel};
    chooseHoliday("Winter Break");
    EXPECT_EQ(boxes.texts(), QStringList({"Do you want to save the changes made to: 'Labor Day'"}));
    EXPECT_EQ(listed(), "Labor Day");
    EXPECT_EQ(child<QLineEdit>("txtEditName")->text(), "Labour Day");

    boxes.messageAnswers = {BoxResult::No};
    chooseHoliday("Winter Break");
    EXPECT_EQ(listed(), "Winter Break");
    EXPECT_EQ(child<QLineEdit>("txtEditName")->text(), "Winter Break");
    EXPECT_EQ(storedH(labor, "H3"), "Labor Day");

    // "&OK" saves when asked, then the window goes.
    type("txtEditName", "Holidays");
    boxes.messageAnswers = {BoxResult::Yes};
    click("cmdOK");
    EXPECT_EQ(storedH(winter, "H3"), "Holidays");
    // The manager's instance is checked only after processEvents, when the closing has finished.
    QApplication::processEvents();
    EXPECT_FALSE(frmVacationManager::instance());
}

TEST_F(HolidayPageTest, DeleteAsksAndRemovesTheChosenHoliday) {
    addStoredHoliday("Labor Day", "09/01/2025", "09/01/2025");
    const qint32 winter = addStoredHoliday("Winter Break", "12/24/2025", "12/26/2025");
    open();
    chooseHoliday("Winter Break");
    boxes.messageAnswers = {BoxResult::No};
    click("cmdDeleteHoliday");
    EXPECT_EQ(count("H"), 2);
    click("cmdDeleteHoliday");
    EXPECT_EQ(storedH(winter, "H3"), "<none>");
    EXPECT_EQ(child<QComboBox>("cboHolidayList")->count(), 2);
    EXPECT_EQ(listed(), "<select holiday>");
    EXPECT_FALSE(child<QPushButton>("cmdDeleteHoliday")->isEnabled());
}

// With no change, the statement assigns no column. With both days set, it assigns H1 then H4 as
// quoted MM/dd/yyyy text, keyed by H2 = 5.
TEST(HolidayUpdate, NamesOnlyTheChangedColumns) {
    buildDictionaryOnce();
    HolidayChanges none;
    EXPECT_EQ(countUpdateAssignments(buildHolidayUpdateSQL(5, none)), 0);
    HolidayChanges days;
    days.from = QDate(2025, 7, 4);
    days.to = QDate(2025, 7, 5);
    EXPECT_EQ(buildHolidayUpdateSQL(5, days), "UPDATE H SET H1 = \"07/04/2025\", H4 = \"07/05/2025\" WHERE H2 = 5");
}

} // namespace
