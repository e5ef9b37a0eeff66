/*
 * Exercises the vacation/holiday manager window through its named child widgets: who may open it,
 * single-instance reuse, how a chosen user's entries are sorted and coloured, grid sizing and
 * scrolling, selection by keys and mouse, and the add, edit and delete paths. The
 * ManagerWindowTest fixture creates the window, finds children by object name and reads the
 * schedule grid through probe helpers that look at painted cells. Tests that change stored entries
 * while the window is open call reBindVacation and then formLocalRefresh, the same order the
 * recorder's whileOpen callbacks use, before reading the grid again.
 */
#include "vacation/schedule.h"
#include "vacation/widgets/frmVacationManager.h"
#include "vacmgrfixture.h"

#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/gridprobe.h"
#include "support/textfit.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"

#include <QComboBox>
#include <QHeaderView>
#include <QMdiArea>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

namespace {

// Colours the grid is expected to report: kMgrGreen for an entry under way on the fixture's day,
// kMgrRed for one still ahead or with an unreadable date, and kMgrSelected for the paint that
// selectedRow() looks for in column 1.
const QColor kMgrGreen = bgrColour(0x8000), kMgrRed = bgrColour(0xC0), kMgrSelected = bgrColour(0xFF8080);

class ManagerWindowTest : public VacmgrTest {
protected:
    // The delete goes through the QPointer, so a window that already closed and deleted itself
    // leaves a null pointer, and deleting null does nothing.
    void TearDown() override {
        delete manager.data();
        VacmgrTest::TearDown();
    }
    // Builds and shows the window directly, outside any MDI area; ASSERT_TRUE in a void helper
    // returns only from open(), so a failed wait does not stop the calling test.
    void open() {
        manager = new frmVacationManager;
        manager->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
    }
    template <class T> T* child(const char* name) const { return manager->findChild<T*>(QString::fromLatin1(name)); }
    ListGrid* grid() const { return child<ListGrid>("grdSchedule"); }
    // setCurrentIndex does not emit activated, which Qt emits only for user interaction, so the
    // signal is emitted by hand to run the form's reaction to a choice; an unknown id makes
    // findData return -1 and clears the choice.
    void chooseUser(qint32 id) const {
        QComboBox* users = child<QComboBox>("cboUser");
        users->setCurrentIndex(users->findData(id));
        emit users->activated(users->currentIndex());
    }
    QStringList column(int c) const { return gridColumn(grid(), c); }
    // Row 0 is the header, so the tests read a result of 0 as no entry selected.
    int selectedRow() const { return paintedRow(grid(), 1, kMgrSelected); }
    // Rows count the header as row 0, so the first entry is row 1; the press lands in column 1.
    void press(int row, Qt::MouseButton button = Qt::LeftButton) const { pressGridRow(grid(), row, 1, button); }
    void key(Qt::Key k) const { QTest::keyClick(grid(), k); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }

    QPointer<frmVacationManager> manager;
};

TEST_F(ManagerWindowTest, OpensOnlyForFullAdministratorsAndClosesWhenTheRightOrTheSystemGoes) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    // Level 1 is refused with the permission box, and formShow returns nullptr.
    become(bob, 1);
    EXPECT_EQ(frmVacationManager::formShow(&area), nullptr);
    EXPECT_EQ(boxes.texts(), QStringList({"You do not have permission to manage vacations and holidays."}));
    // The session's level alone is not enough: the stored one must agree.
    become(bob, 2);
    EXPECT_EQ(frmVacationManager::formShow(&area), nullptr);

    become(ann, 2);
    manager = frmVacationManager::formShow(&area);
    ASSERT_TRUE(manager);
    EXPECT_EQ(frmVacationManager::formShow(&area), manager.data()); // the one manager
    EXPECT_EQ(manager->windowTitle(), "Vacation/Holiday Manager");
    EXPECT_TRUE(textsFit(manager));
    // textsFit is run again with the second tab current so its widgets are judged as well.
    child<QTabWidget>("tbsVacaManager")->setCurrentIndex(1);
    EXPECT_TRUE(textsFit(manager));

    // Switching the system off and refreshing closes the manager; processEvents runs queued events
    // before instance() is checked.
    gobjDBAdmin.mbEnableVacationSystem = false;
    manager->formRefresh();
    QApplication::processEvents();
    EXPECT_FALSE(frmVacationManager::instance());
}

// The last argument of addEntry shows up in column 3: -1 as "<NO USER>", 0 as "<SYSTEM>", ann as
// "Lee, Ann", traced through the date order Dec, Jan, Feb, someday.
TEST_F(ManagerWindowTest, ListsAUsersEntriesByDateColouredByTodayAndChosenByID) {
    addEntry(cy2, "01/05/2025", "01/09/2025", ann); // current on 01/09
    addEntry(cy2, "02/01/2025", "02/03/2025", 0);   // future
    addEntry(cy2, "12/01/2024", "12/02/2024", -1);  // past
    addEntry(cy2, "someday", "01/01/2025", ann);    // unreadable: future, listed last
    addEntry(cy, "01/06/2025", "01/06/2025", ann);  // the other Cy Fox
    open();
    const QComboBox* users = child<QComboBox>("cboUser");
    EXPECT_EQ(users->itemText(0), "<select user>");
    EXPECT_FALSE(child<QPushButton>("cmdAddVacation")->isEnabled());
    // With no user chosen the grid keeps a header and one empty row, yet its height is that of
    // zero rows.
    EXPECT_EQ(grid()->rows(), 2); // the header and one empty row
    EXPECT_EQ(grid()->height(), grid()->heightForRows(0));

    chooseUser(cy2);
    EXPECT_TRUE(child<QPushButton>("cmdAddVacation")->isEnabled());
    // Entries are sorted by their from date; "someday" cannot be read as a date, so it is shown
    // verbatim and sorted last.
    EXPECT_EQ(column(1), QStringList({"Sun., Dec. 01, 2024", "Sun., Jan. 05, 2025", "Sat., Feb. 01, 2025", "someday"}));
    EXPECT_EQ(column(3), QStringList({"<NO USER>", "Lee, Ann", "<SYSTEM>", "Lee, Ann"}));
    // The past entry keeps bgrColour(0x0), the entry running on 01/09 is green, and the future and
    // unreadable ones are red.
    EXPECT_EQ(grid()->cellForeColour(1, 1), bgrColour(0x0));
    EXPECT_EQ(grid()->cellForeColour(2, 1), kMgrGreen);
    EXPECT_EQ(grid()->cellForeColour(3, 1), kMgrRed);
    EXPECT_EQ(grid()->cellForeColour(4, 1), kMgrRed);

    // Two users share the name "Fox, Cy", and the choice by id lists only cy's single entry.
    chooseUser(cy);
    EXPECT_EQ(column(2), QStringList({"Mon., Jan. 06, 2025"}));

    // With colour coding off, the refresh uses the palette's text colour instead of
    // bgrColour(0x0).
    gobjMyPreferences.mbColorCodeMessage = false;
    manager->formLocalRefresh();
    EXPECT_EQ(grid()->cellForeColour(1, 1), grid()->palette().color(QPalette::Text));
}

// The entry runs from 01/05 to 01/09: the 4th is Future, the 5th and 9th are Current and the 10th
// is Past; 23:59 shows that the time of day does not push the last day into Past.
TEST_F(ManagerWindowTest, CategoriesCountBothEndsAsInside) {
    ScheduleEntry entry;
    entry.strDateFrom = "01/05/2004";
    entry.strDateTo = "01/09/2004";
    const struct {
        QDate today;
        VacationCategory category;
    } cases[] = {{{2004, 1, 4}, VacationCategory::Future},
                 {{2004, 1, 5}, VacationCategory::Current},
                 {{2004, 1, 9}, VacationCategory::Current},
                 {{2004, 1, 10}, VacationCategory::Past}};
    for (const auto& c : cases) {
        clock.set(QDateTime(c.today, QTime(23, 59)));
        EXPECT_EQ(vacationCategory(entry), c.category) << c.today.toString().toStdString();
    }
    // The day text carries an abbreviated weekday and month, each followed by a period, as in
    // "May." as well.
    EXPECT_EQ(scheduleDayText("01/05/2004"), "Mon., Jan. 05, 2004");
}

// Eleven entries fit: no scroll bar and a height of exactly 11 rows.
TEST_F(ManagerWindowTest, ScrollsBeyondElevenEntries) {
    for (int i = 0; i < 11; ++i)
        addEntry(cy, QDate(2025, 3, 1 + i).toString("MM/dd/yyyy"), QDate(2025, 3, 1 + i).toString("MM/dd/yyyy"));
    open();
    chooseUser(cy);
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(11));
    const int narrow = grid()->width();
    // A twelfth entry gives 13 rows with the header; the bar is switched on, the height stays at
    // 11 rows and the grid grows wider.
    addEntry(cy, "04/01/2025", "04/01/2025");
    manager->reBindVacation();
    manager->formLocalRefresh();
    EXPECT_EQ(grid()->rows(), 13);
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(11));
    EXPECT_GT(grid()->width(), narrow);
}

TEST_F(ManagerWindowTest, SelectsByMouseAndKeysAndAsksForASelectionFirst) {
    addEntry(cy, "01/01/2025", "01/02/2025");
    addEntry(cy, "02/01/2025", "02/02/2025");
    open();
    chooseUser(cy);
    // With nothing selected, Edit and Delete only show a prompt each.
    click("cmdEditVacation");
    click("cmdDeleteVacation");
    EXPECT_EQ(boxes.texts(),
              QStringList({"Please select a vacation entry to edit", "Please select a vacation entry to delete"}));
    // Up from no selection stays at 0; Down steps through the rows and stops at the last one, row
    // 2.
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Down); // the last row stays
    EXPECT_EQ(selectedRow(), 2);
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 1);
    // A press on the header label clears the selection.
    QTest::mousePress(child<QWidget>("lblHeader"), Qt::LeftButton);
    EXPECT_EQ(selectedRow(), 0);

    // A right click selects and offers the pop-up menu, whose "Edit..." edits that row.
    QMenu* menu = child<QMenu>("mnuVACAPopUp");
    press(2, Qt::RightButton);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_TRUE(menu->isVisible());
    menu->hide();
    // The editor redraws the manager after it stored a change.
    recorder.whileOpen = [&] {
        manager->reBindVacation();
        manager->formLocalRefresh();
    };
    // storedW reads W1 of the edited entry: "02/01/2025" shows that row 2, the later entry by
    // date, was passed to the editor.
    menu->findChild<QAction*>("mnuVACAedit")->trigger();
    ASSERT_EQ(recorder.edited.size(), 1);
    EXPECT_EQ(storedW(recorder.edited[0], "W1"), "02/01/2025");
    // After the redraw nothing is selected.
    EXPECT_EQ(selectedRow(), 0);
}

// Add hands the editor the chosen user's display name, and the entry stored while it is open
// appears after the redraw.
TEST_F(ManagerWindowTest, AddGoesToTheEditorForTheChosenUserAndShowsWhatItStored) {
    open();
    chooseUser(cy);
    recorder.whileOpen = [&] {
        addEntry(cy, "05/05/2025", "05/06/2025", ann);
        manager->reBindVacation();
        manager->formLocalRefresh();
    };
    click("cmdAddVacation");
    EXPECT_EQ(recorder.added, QStringList({"Fox, Cy"}));
    EXPECT_EQ(column(1), QStringList({"Mon., May. 05, 2025"}));
}

// With mbAutoUpdateVacation set, one confirmed delete runs one auto-update and one pass, as the
// recorder counts.
TEST_F(ManagerWindowTest, DeleteRemovesTheRowAndSelectsTheRowAtItsPlace) {
    gobjDBAdmin.mbAutoUpdateVacation = true;
    addEntry(cy, "01/01/2025", "01/01/2025");
    addEntry(cy, "02/01/2025", "02/01/2025");
    const qint32 last = addEntry(cy, "03/01/2025", "03/01/2025");
    open();
    chooseUser(cy);
    press(3);
    boxes.messageAnswers = {BoxResult::No};
    // Answering No keeps all three rows.
    click("cmdDeleteVacation");
    EXPECT_EQ(count("W"), 3);
    boxes.clear();
    key(Qt::Key_Delete); // Yes is the default answer
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to delete this vacation entry?"}));
    // Three rows less the deleted last one leave two, and the selection moves to row 2, now the
    // last row.
    EXPECT_EQ(storedW(last, "W1"), "<none>");
    EXPECT_EQ(column(1).size(), 2);
    EXPECT_EQ(selectedRow(), 2);
    EXPECT_EQ(recorder.autoUpdates, 1);
    EXPECT_EQ(recorder.passes, 1);

    // A user who lost the right deletes nothing.
    become(ann, 1);
    boxes.clear();
    click("cmdDeleteVacation");
    EXPECT_EQ(boxes.texts().last(), "You do not have permission to manage vacations and holidays.");
    EXPECT_EQ(count("W"), 2);
}

} // namespace
