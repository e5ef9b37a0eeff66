/*
 * Drives the bulletin board manager window: opening it with and without the managing right, the
 * post grid's columns, colours, sorting and filtering, selection by mouse and keys, deletion, and
 * editing through the add/edit dialog. The window is made by open() or by formShow and held in a
 * QPointer, so TearDown can delete it whether or not it already went away. Grid state is read
 * through probe helpers: a column's texts, the row painted in the selection colour, and row
 * presses. Row 0 is the header, so post rows count from 1.
 */
#include "bulletinfixture.h"

#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/gridprobe.h"
#include "support/textfit.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>

namespace {

// Colours compared against the grid's painted cells; selectedRow looks for the last of them.
const QColor kGreen = bgrColour(0x8000), kRed = bgrColour(0xC0), kSelected = bgrColour(0xFF8080);

class ManagerTest : public BulletinTest {
protected:
    // The QPointer turns null if the window deleted itself, and deleting null does nothing, so
    // teardown works either way.
    void TearDown() override {
        delete manager.data();
        BulletinTest::TearDown();
    }
    void open() {
        manager = new frmBulletinBoardManager;
        manager->show();
        // Waits until the window is exposed, so mouse and key events sent afterwards reach a
        // laid-out grid.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(manager));
    }
    template <class T> T* child(const char* name) const { return manager->findChild<T*>(QString::fromLatin1(name)); }
    ListGrid* grid() const { return child<ListGrid>("grdMessages"); }
    // One column of every listed post, top to bottom.
    QStringList column(int c) const { return gridColumn(grid(), c); }
    // The listed row painted as selected, 0 for none.
    int selectedRow() const { return paintedRow(grid(), 2, kSelected); }
    // Rows count the header as row 0, and the press lands in column 2.
    void press(int row, Qt::MouseButton button = Qt::LeftButton) const { pressGridRow(grid(), row, 2, button); }
    void key(Qt::Key k) const { QTest::keyClick(grid(), k); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }
    // Setting the index alone does not run the window's handler, so activated is emitted as a user
    // choice would.
    void choose(const char* combo, const QString& text) const {
        QComboBox* list = child<QComboBox>(combo);
        list->setCurrentIndex(list->findText(text));
        emit list->activated(list->currentIndex());
    }
    // Sets one entry of the display filter. The tests show that unticking entries 1 and 2 leaves
    // only past posts, and unticking 0 as well empties the grid.
    void tick(int item, bool on) const {
        child<QListWidget>("lstDisplay")->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }

    QPointer<frmBulletinBoardManager> manager;
};

// formShow refuses below the full right without creating a subwindow, and a second call returns
// the same window. A refresh unloads the window once the right drops or the board is switched off,
// minimised or not.
TEST_F(ManagerTest, OpensOnlyForFullAdministratorsAndClosesWhenTheRightOrTheBoardGoes) {
    QMdiArea area;
    area.resize(1000, 700);
    area.show();
    become(bob, 1);
    EXPECT_EQ(frmBulletinBoardManager::formShow(&area), nullptr);
    EXPECT_EQ(boxes.texts(), QStringList{"You do not have permission to manage the Bulletin Board."});
    EXPECT_TRUE(area.subWindowList().isEmpty());

    become(ann, 2);
    manager = frmBulletinBoardManager::formShow(&area);
    ASSERT_TRUE(manager);
    EXPECT_EQ(frmBulletinBoardManager::formShow(&area), manager.data());
    ASSERT_EQ(area.subWindowList().size(), 1);
    EXPECT_EQ(manager->windowTitle(), "Bulletin Board Manager");
    EXPECT_TRUE(textsFit(manager));

    gobjMyPreferences.intAdmin = 1;
    manager->formRefresh();
    EXPECT_FALSE(manager->isLoaded()) << "a user who lost the right loses the window";
    // Processing deferred deletes lets the closing subwindow actually go before the list is
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());

    gobjMyPreferences.intAdmin = 2;
    manager = frmBulletinBoardManager::formShow(&area);
    ASSERT_TRUE(manager);
    area.subWindowList().first()->showMinimized();
    gobjDBAdmin.mbBBS = false;
    manager->formRefresh();
    EXPECT_FALSE(manager->isLoaded()) << "switched off, also while minimised";
}

// Hidden column 6 holds each row's message, cut like the subject in column 7. A 30-character text
// becomes 27 characters plus "...", while shorter texts stay whole. Sorting descending moves these
// texts with their rows.
TEST_F(ManagerTest, TheHiddenMessageColumnHoldsEachRowsMessageCutLikeTheSubject) {
    addPost(bob, kAll, day(0), day(1), "b", QString(30, 'm'));
    addPost(ann, kAll, day(0), day(1), "a", QString::fromUtf8("Grüße \u4e16\u754c"));
    addPost(cy, kAll, day(0), day(1), "c");
    open();
    const QStringList byCreator{"", QString::fromUtf8("Grüße \u4e16\u754c"), QString(27, 'm') + "..."};
    EXPECT_EQ(column(6), byCreator);
    choose("cboOrder", "Descending");
    EXPECT_EQ(column(6), QStringList({byCreator[2], byCreator[1], byCreator[0]})) << "the texts follow their rows";
    grid()->setText(1, 6, "edited");
    EXPECT_EQ(column(6), QStringList({"edited", byCreator[1], byCreator[0]}));
}

// Checks six posts at once: creator names, cut subjects, period texts, group names and the colour
// of each kind of post.
TEST_F(ManagerTest, ListsEveryPostByCategoryWithItsTextsAndColours) {
    addPost(bob, sales, day(-5), day(-1), "past");
    addPost(cy, kAll, day(0), day(3), "from today", "", "05/06/2024 09:00:00 AM");
    addPost(0, kAll, day(-2), day(0), "until today");
    addPost(99, 77, day(1), day(2), "future, by nobody known, for a group that is gone");
    addPost(ann, kAll, "not a date", day(2), QString(29, 'x'));
    addPost(ann, kAll, day(2), day(2), QString(30, 'y'));
    open();
    // In creator order, creator 0 shows as "<SYSTEM>" and an unknown id as "<UNKOWN>", and both
    // sort before the names.
    EXPECT_EQ(column(2), QStringList({"<SYSTEM>", "<UNKOWN>", "Fox, Cy", "Lee, Ann", "Lee, Ann", "Ray, Bob"}));
    EXPECT_EQ(column(7), QStringList({"until today", "future, by nobody known, fo...", "from today", QString(29, 'x'),
                                      QString(27, 'y') + "...", "past"}));
    EXPECT_EQ(column(3),
              QStringList({"05/04/2024", "05/07/2024", "05/06/2024", "not a date", "05/08/2024", "05/01/2024"}));
    // Group 77 is not listed, so its group cell is empty.
    EXPECT_EQ(column(5), QStringList({"All", "", "All", "All", "All", "Sales"}));
    EXPECT_EQ(grid()->text(3, 8), "05/06/2024 09:00:00 AM");
    for (int hidden : {0, 1, 6})
        EXPECT_TRUE(grid()->isColumnHidden(hidden));
    EXPECT_EQ(grid()->text(0, 4), "Display Until");
    // Current posts green, future ones (a day that is no date too) red, past ones as the grid.
    EXPECT_EQ(grid()->cellForeColour(1, 2), kGreen);
    EXPECT_EQ(grid()->cellForeColour(3, 5), kGreen);
    EXPECT_EQ(grid()->cellForeColour(2, 2), kRed);
    EXPECT_EQ(grid()->cellForeColour(4, 2), kRed);
    EXPECT_EQ(grid()->cellForeColour(6, 2), grid()->palette().color(QPalette::Text));
    EXPECT_EQ(child<QLineEdit>("txtColorKeyCurrent")->text(), "Current Post");

    // With colour coding off, a refresh paints the current post in the normal text colour.
    gobjMyPreferences.mbColorCodeMessage = false;
    manager->formRefresh();
    EXPECT_EQ(grid()->cellForeColour(1, 2), grid()->palette().color(QPalette::Text));

    tick(1, false);
    tick(2, false);
    EXPECT_EQ(column(7), QStringList{"past"});
    tick(0, false);
    EXPECT_EQ(grid()->rows(), 1);
    // With no post row left, Open and Delete each only report that a post must be selected.
    click("cmdOpen");
    click("cmdDelete");
    EXPECT_EQ(boxes.texts(), QStringList({"Please select a bulletin board post to open.",
                                          "Please select a bulletin board post to delete."}));
    EXPECT_TRUE(textsFit(manager));
}

// Dates sort by calendar value rather than by text, so 01/02/2024 comes after 12/31/2023. The
// selected post, "january" pressed as row 3, is found again by id after each re-sort: row 3, then
// row 1 when descending, then row 2 by creation time, where 1:00 PM comes after 2:00 AM on the
// same day.
TEST_F(ManagerTest, DateColumnsSortByDateAndTheSelectionFollowsThePost) {
    addPost(ann, kAll, "12/30/2023", "12/31/2024", "december", "", "12/30/2023 02:00:00 AM");
    addPost(bob, kAll, "01/02/2024", "12/31/2024", "january", "", "12/30/2023 01:00:00 PM");
    addPost(cy, kAll, "12/31/2023", "12/31/2024", "new year's eve", "", "12/31/2023 11:00:00 AM");
    open();
    EXPECT_EQ(column(7), QStringList({"new year's eve", "december", "january"})) << "by creator";
    press(3);
    EXPECT_EQ(selectedRow(), 3);
    choose("cboSortBy", "DisplayFrom");
    EXPECT_EQ(column(7), QStringList({"december", "new year's eve", "january"}));
    EXPECT_EQ(selectedRow(), 3) << "the selected post, found again by its id";
    choose("cboOrder", "Descending");
    EXPECT_EQ(column(7), QStringList({"january", "new year's eve", "december"}));
    EXPECT_EQ(selectedRow(), 1);
    choose("cboSortBy", "CreatedOn");
    EXPECT_EQ(column(7), QStringList({"new year's eve", "january", "december"}));
    EXPECT_EQ(selectedRow(), 2);

    // Another client deletes the selected post: the next rebuild selects nothing.
    ASSERT_TRUE(deleteBulletinPost(2));
    manager->formRefresh();
    EXPECT_EQ(selectedRow(), 0);
}

// Renaming the table makes the next read fail. The window keeps listing the posts it last read and
// still re-sorts them. Once the table is back, a refresh lists the new post as well, in descending
// creator order.
TEST_F(ManagerTest, AFailedReadListsThePostsLastReadAndTheNextReadListsTheNewOnes) {
    addPost(ann, kAll, day(0), day(1), "a");
    addPost(bob, kAll, day(0), day(1), "b");
    open();
    ASSERT_TRUE(executeSQL("ALTER TABLE B RENAME TO Gone"));
    choose("cboOrder", "Descending");
    EXPECT_EQ(column(7), QStringList({"b", "a"})) << "the posts last read, sorted anew";
    ASSERT_TRUE(executeSQL("ALTER TABLE Gone RENAME TO B"));
    addPost(cy, kAll, day(0), day(1), "c");
    manager->formRefresh();
    EXPECT_EQ(column(7), QStringList({"b", "a", "c"}));
}

// Sorted by subject, the rows are "a welcome", b, c, d. Deleting b selects c, now in row 2, and
// deleting the last row selects the new last row.
TEST_F(ManagerTest, DeleteAsksThenRemovesAndSelectsThePostThatTakesItsRow) {
    addPost(0, kAll, day(0), day(5), "a welcome");
    addPost(ann, kAll, day(0), day(5), "b");
    addPost(ann, kAll, day(0), day(5), "c");
    addPost(ann, kAll, day(0), day(5), "d");
    open();
    choose("cboSortBy", "Subject");
    press(2);
    boxes.messageAnswers = {BoxResult::No};
    click("cmdDelete");
    EXPECT_EQ(boxes.texts(), QStringList{"Are you sure you want to delete this bulletin board post?"});
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Question);
    EXPECT_EQ(postCount(), 4);

    boxes.clear();
    boxes.messageAnswers = {BoxResult::Yes};
    key(Qt::Key_Delete);
    EXPECT_EQ(column(7), QStringList({"a welcome", "c", "d"}));
    EXPECT_EQ(selectedRow(), 2) << "c moved into b's row";
    press(3);
    boxes.messageAnswers = {BoxResult::Yes};
    click("cmdDelete");
    EXPECT_EQ(selectedRow(), 2) << "after the last row, the new last row";

    // The welcome post of "<SYSTEM>", known by its creator id: the question comes first.
    press(1);
    boxes.clear();
    boxes.messageAnswers = {BoxResult::Yes};
    child<QMenu>("mnuBBSManagerPUM")->findChild<QAction*>("mnuBBSDelete")->trigger();
    EXPECT_EQ(boxes.texts(), QStringList({"Are you sure you want to delete this bulletin board post?",
                                          "System posts cannot be deleted."}));
    EXPECT_EQ(boxes.messages[1].icon, BoxIcon::Information);
    EXPECT_EQ(postCount(), 2);

    // The right is asked again before anything is deleted.
    press(2);
    gobjMyPreferences.intAdmin = 1;
    boxes.clear();
    click("cmdDelete");
    // Only the refusal appears and no question, so the right is checked before asking.
    EXPECT_EQ(boxes.texts(), QStringList{"You do not have permission to manage the Bulletin Board."});
    EXPECT_EQ(postCount(), 2);
}

// Deleting the only post leaves just the header row and no selection, so Open asks for a selection
// again.
TEST_F(ManagerTest, TheOnlyPostDeletedLeavesNothingSelected) {
    addPost(ann, kAll, day(0), day(5), "only");
    open();
    press(1);
    boxes.messageAnswers = {BoxResult::Yes};
    click("cmdDelete");
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(selectedRow(), 0);
    click("cmdOpen");
    EXPECT_EQ(boxes.texts().last(), "Please select a bulletin board post to open.");
}

// A right press on the header neither selects nor opens the menu. Down with no selection selects
// row 1, Up stays at row 1, and Down stops at the last row.
TEST_F(ManagerTest, KeysAndClicksSelectRowsAndTheHeaderDoesNothing) {
    for (const char* subject : {"a", "b", "c"})
        addPost(ann, kAll, day(0), day(5), subject);
    open();
    press(0, Qt::RightButton);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_FALSE(child<QMenu>("mnuBBSManagerPUM")->isVisible()) << "no menu on the header row";
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1) << "Down with no selection selects row 1";
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 1);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 3);

    press(2, Qt::RightButton);
    EXPECT_EQ(selectedRow(), 2) << "a right click selects before the menu opens";
    // The popup menu has two actions, with "Edit..." first.
    QMenu* menu = child<QMenu>("mnuBBSManagerPUM");
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions()[0]->text(), "Edit...");
    menu->hide();

    QTest::mouseClick(child<QLineEdit>("txtColorKeyPast"), Qt::LeftButton);
    EXPECT_EQ(selectedRow(), 0) << "a click on a colour key clears the selection";
}

// 25 posts fit without a vertical scroll bar. A 26th keeps the height at 25 rows and turns the
// scroll bar on.
TEST_F(ManagerTest, TheGridShowsAsManyRowsAsThePreferenceAllows) {
    for (int n = 0; n < 25; ++n)
        addPost(ann, kAll, day(0), day(5), QString::number(n));
    open();
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(25));
    addPost(ann, kAll, day(0), day(5), "26th");
    manager->formRefresh();
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(25));

    // Scrolled down, it stays scrolled across a rebuild while that row is there.
    gobjMyPreferences.intMaxMessagesPerScreen = 10;
    manager->formRefresh();
    EXPECT_EQ(grid()->height(), grid()->heightForRows(10));
    grid()->setTopRow(5);
    manager->formRefresh();
    EXPECT_EQ(grid()->topRow(), 5);
    // After a past post is added, unticking entry 1 drops the current posts, leaving the header
    // and the past post. Top row 5 no longer exists, so the top falls back to row 1.
    addPost(ann, kAll, day(-2), day(-1), "past");
    tick(1, false);
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->topRow(), 1) << "the remembered row is gone";

    // A limit of 0 sizes the grid for zero rows.
    gobjMyPreferences.intMaxMessagesPerScreen = 0;
    manager->formRefresh();
    EXPECT_EQ(grid()->height(), grid()->heightForRows(0));
}

// Return on the selected row opens the editor modally, and the zero-delay timer runs inside that
// loop: it reads the subject, applies a new one and cancels. Afterwards the list shows the applied
// subject and row 1 stays selected.
TEST_F(ManagerTest, EditOpensThePostInTheEditorAndItsChangeShowsInTheList) {
    addPost(bob, kAll, day(0), day(5), "old subject");
    open();
    press(1);
    QString seen;
    QTimer::singleShot(0, [&] {
        auto* editor = qobject_cast<frmBulletinBoardAddEdit*>(QApplication::activeModalWidget());
        // Returning leaves seen empty, so the check after the modal run fails.
        if (!editor)
            return;
        auto* subject = editor->findChild<QLineEdit*>("txtSubjectEdit");
        seen = subject->text();
        subject->setText("new subject");
        editor->findChild<QPushButton*>("cmdApply")->click();
        editor->findChild<QPushButton*>("cmdCancelEdit")->click();
    });
    key(Qt::Key_Return);
    EXPECT_EQ(seen, "old subject");
    EXPECT_EQ(column(7), QStringList{"new subject"});
    EXPECT_EQ(selectedRow(), 1);
}

} // namespace
