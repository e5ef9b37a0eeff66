/*
 * Drives the My Messages list window over messages stored through the fixture's addNote, addPhone,
 * addRequest and addPost helpers. open refreshes the shared data, creates the window and waits
 * until it is exposed; TearDown deletes the window before the fixture's own teardown. Helpers
 * reach widgets by object name and find the selection from the row painted in kSelectedBack in
 * column 3, so selection is checked as the user sees it. The fixture's boxes and openers record
 * message box texts and opened windows in order, and two tests call deleteListedMessage directly
 * without a window.
 */
#include "mymessagesfixture.h"

#include "messages/mymessagecommands.h"
#include "messages/widgets/frmMyMessages.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "support/gridprobe.h"
#include "support/textfit.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/twips.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

// The back colour the grid paints on the selected row; selectedRow looks for it in column 3.
const QColor kSelectedBack = bgrColour(0xFF8080);

class MyMessagesWindowTest : public MyMessagesTest {
protected:
    void TearDown() override {
        delete list.data();
        MyMessagesTest::TearDown();
    }
    void open() {
        refresh();
        list = new frmMyMessages;
        list->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(list));
    }
    template <class T> T* child(const char* name) const { return list->findChild<T*>(QString::fromLatin1(name)); }
    ListGrid* grid() const { return child<ListGrid>("grdMessages"); }
    QStringList column(int c) const { return gridColumn(grid(), c); }
    // Row 0 is the header, so a result of 0 means no data row is selected.
    int selectedRow() const { return paintedRow(grid(), 3, kSelectedBack); }
    // The selected row's type and subject, "" for none.
    QString selected() const {
        const int row = selectedRow();
        // With no selection the row is 0 and "" is returned; otherwise the type (column 3) and
        // subject (column 5) are joined, such as "Note Budget".
        return row ? grid()->text(row, 3) + " " + grid()->text(row, 5) : QString();
    }
    void press(int row, Qt::MouseButton button = Qt::LeftButton) const { pressGridRow(grid(), row, 3, button); }
    void key(Qt::Key k) const { QTest::keyClick(grid(), k); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }
    // setCurrentIndex does not emit activated, which Qt emits only on a user's choice, so it is
    // emitted here to reach the window's handlers.
    void choose(const char* combo, const QString& text) const {
        QComboBox* box = child<QComboBox>(combo);
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    // Items of lstDisplay are the kinds: 0 notes, 1 phone messages, 2 vacation requests, 3 posts,
    // as the command test's opened ids show.
    void tick(int item, bool on) const {
        child<QListWidget>("lstDisplay")->item(item)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    }
    QString total(const char* box) const { return child<QLineEdit>(box)->text(); }

    QPointer<frmMyMessages> list;
};

TEST_F(MyMessagesWindowTest, ListsEveryKindWithItsTextsColoursAndBoldForUnread) {
    // Six messages are stored, but the note between Cy and Bob and Bob's post are not listed,
    // leaving four rows.
    addNote(bob, ann, "Budget", "03/01/2024", "09:15:00 AM", 0);
    addNote(cy, bob, "not for Ann", "03/01/2024", "09:15:00 AM", 0);
    addPhone(ann, cy, "Mr. Gray", "02/28/2024", "2:05 PM", 1);
    addRequest(bob, ann, "02/27/2024", "08:30:00 AM", 0);
    addPost(ann, "02/26/2024 04:45:00 PM", "Party");
    addPost(bob, "02/26/2024 04:45:00 PM", "Bob's post");
    open();
    EXPECT_EQ(list->windowTitle(), "My Messages");
    EXPECT_EQ(column(3), QStringList({"BBS Post", "Note", "Phone Msg.", "Vaca Req."}));
    EXPECT_EQ(column(4), QStringList({"Lee, Ann", "Ray, Bob", "Fox, Cy", "Ray, Bob"}));
    EXPECT_EQ(column(5),
              QStringList({"Party", "Budget", "Phone Message from: Mr. Gray", "Vacation Request from: Ray, Bob"}));
    // The phone message's time is when the call came; every time reads in the one long form.
    EXPECT_EQ(column(6), QStringList({"02/26/2024 04:45:00 PM", "03/01/2024 09:15:00 AM", "02/28/2024 02:05:00 PM",
                                      "02/27/2024 08:30:00 AM"}));
    // Hidden column 2 holds the flag given as each message's last argument (the post shows 1); the
    // bold checks below fall on the rows with 0.
    EXPECT_EQ(column(2), QStringList({"1", "0", "1", "0"}));
    for (int hidden : {0, 1, 2})
        EXPECT_TRUE(grid()->isColumnHidden(hidden));
    EXPECT_EQ(
        QStringList({total("txtTotalNotes"), total("txtTotalPM"), total("txtTotalVR"), total("txtTotalBBSPosts")}),
        QStringList({"1", "1", "1", "1"}));

    EXPECT_FALSE(grid()->isCellBold(1, 3));
    EXPECT_TRUE(grid()->isCellBold(2, 5));
    EXPECT_FALSE(grid()->isCellBold(3, 5));
    EXPECT_TRUE(grid()->isCellBold(4, 6));
    // The expected From colours in row order: post, note, phone message, vacation request.
    const QColor keys[] = {bgrColour(0x800000), bgrColour(0x8000), bgrColour(0xC0), bgrColour(0x8080)};
    for (int row = 1; row <= 4; ++row)
        EXPECT_EQ(grid()->cellForeColour(row, 4), keys[row - 1]) << row;
    EXPECT_EQ(child<QLineEdit>("txtColorKeyVR")->text(), "Vacation Request");
    EXPECT_EQ(child<QLabel>("lblDeleteAge")->text(), "Old messages will be deleted after 2 Week(s)");
    EXPECT_TRUE(textsFit(list));

    // formRefresh must re-read these preferences. The From cell and the key box fall back to the
    // grid's normal text colour, and the age label changes its text.
    gobjMyPreferences.mbColorCodeMessage = false;
    gobjMyPreferences.mbAutoDelete = false;
    list->formRefresh();
    EXPECT_EQ(grid()->cellForeColour(2, 4), grid()->palette().color(QPalette::Text));
    EXPECT_EQ(child<QLineEdit>("txtColorKeyNote")->palette().color(QPalette::Text),
              grid()->palette().color(QPalette::Text));
    EXPECT_EQ(child<QLabel>("lblDeleteAge")->text(), "Old messages will not be deleted.");
}

TEST_F(MyMessagesWindowTest, DateTimeSortsByDateAndTheSelectionFollowsIdAndKind) {
    // The dates straddle a year end: 12/30/2003 must sort before 01/05/2004, and 11:00 AM before
    // 01:00 PM. A plain text sort would get both wrong.
    const qint32 note = addNote(bob, ann, "late", "12/30/2003", "10:00:00 PM");
    addNote(bob, ann, "afternoon", "01/05/2004", "01:00:00 PM");
    addNote(bob, ann, "morning", "01/05/2004", "11:00:00 AM");
    // A phone message with the note's id must not take its place in the selection.
    qint32 phone = 0;
    // Phone messages are added until one's id reaches at least the note's id, so the selection
    // must be matched by kind as well as by id.
    while (phone < note)
        phone = addPhone(ann, bob, "Caller", "06/01/2004", "09:00:00 AM");
    open();
    choose("cboSortBy", "Date/Time");
    EXPECT_EQ(column(5).mid(0, 3), QStringList({"late", "morning", "afternoon"}));
    press(1);
    EXPECT_EQ(selected(), "Note late");
    choose("cboOrder", "Descending");
    EXPECT_EQ(column(5).mid(column(5).size() - 3), QStringList({"afternoon", "morning", "late"}));
    // After Descending the note sits in the last row and stays selected there.
    EXPECT_EQ(selected(), "Note late") << "kept at its new row";
    EXPECT_EQ(selectedRow(), grid()->rows() - 1);
    list->formRefresh();
    EXPECT_EQ(selected(), "Note late");

    choose("cboSortBy", "From");
    choose("cboOrder", "Ascending");
    EXPECT_EQ(selected(), "Note late");
    // Unticking phone messages clears the selection even though the selected note is still shown.
    tick(1, false);
    EXPECT_EQ(selected(), "") << "a change of the kinds shown clears the selection";
    EXPECT_EQ(total("txtTotalPM"), QString::number(phone));
}

TEST_F(MyMessagesWindowTest, MouseAndKeysSelectAndTheRightClickSetsThePopUpItems) {
    addNote(bob, ann, "one", "03/01/2024", "09:00:00 AM");
    addPhone(ann, bob, "two", "03/01/2024", "09:00:00 AM");
    addRequest(bob, ann, "03/01/2024", "09:00:00 AM");
    open();
    // With nothing selected, Up stays at row 0 and Down takes row 1; further Downs stop at row 3,
    // the last of three messages.
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 0);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 1) << "Down with nothing selected takes the first row";
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    key(Qt::Key_Down);
    EXPECT_EQ(selectedRow(), 3) << "Down stops at the last row";
    key(Qt::Key_Up);
    EXPECT_EQ(selectedRow(), 2);
    press(0);
    EXPECT_EQ(selectedRow(), 2) << "the header row does nothing";

    // A right click selects the row and sets the Reply and Forward menu items: enabled for a note,
    // disabled for a phone message.
    press(1, Qt::RightButton);
    EXPECT_EQ(selected(), "Note one");
    EXPECT_TRUE(mainMenus().item("mnuMessagesReply")->enabled);
    EXPECT_TRUE(mainMenus().item("mnuMessagesForward")->enabled);
    press(2, Qt::RightButton);
    EXPECT_FALSE(mainMenus().item("mnuMessagesReply")->enabled);
    EXPECT_FALSE(mainMenus().item("mnuMessagesForward")->enabled);

    QTest::mouseClick(child<QLabel>("lblFooter1"), Qt::LeftButton);
    EXPECT_EQ(selectedRow(), 0) << "a click beside the grid clears the selection";
}

TEST_F(MyMessagesWindowTest, CommandsActOnTheSelectedKindAndItsId) {
    const qint32 note = addNote(bob, ann, "Plan", "03/01/2024", "09:15:00 AM");
    qint32 phone = 0, request = 0, post = 0;
    while (phone < note)
        phone = addPhone(ann, cy, "Caller", "03/02/2024", "09:00:00 AM");
    while (request < note)
        request = addRequest(bob, ann, "03/03/2024", "09:00:00 AM");
    while (post < note)
        post = addPost(ann, "03/04/2024 09:00:00 AM", "Mine");
    open();
    // With every kind unticked the grid is empty, so each command shows its select prompt and
    // nothing opens.
    tick(1, false);
    tick(2, false);
    tick(3, false);
    for (const char* command : {"cmdOpen", "cmdDelete", "cmdReply", "cmdForward"})
        click(command);
    EXPECT_EQ(boxes.texts(), QStringList({kSelectToOpen, kSelectToDelete, kSelectToReply, kSelectToForward}));
    EXPECT_TRUE(openers.opened.isEmpty());
    boxes.clear();

    tick(0, true);
    press(1);
    click("cmdOpen");
    click("cmdReply");
    click("cmdForward");
    const QString id = QString::number(note);
    EXPECT_EQ(openers.opened, QStringList({"note " + id, "reply " + id, "forward " + id}));
    EXPECT_TRUE(boxes.texts().isEmpty());

    // Every kind opens its own window with its own id; only notes are answered.
    tick(0, false);
    // For phone messages, requests and posts, both the Open button and Return open that kind's
    // window with its own id, while Reply and Forward show the kind's refusal texts from
    // messageKindTexts.
    for (int kind : {1, 2, 3}) {
        tick(kind, true);
        openers.opened.clear();
        boxes.clear();
        // With one kind shown there is a single data row, rows() - 1 = 1.
        press(grid()->rows() - 1);
        click("cmdOpen");
        key(Qt::Key_Return);
        click("cmdReply");
        click("cmdForward");
        const QString expected[] = {"pm " + QString::number(phone), "vr " + QString::number(request),
                                    "post " + QString::number(post)};
        EXPECT_EQ(openers.opened, QStringList({expected[kind - 1], expected[kind - 1]}));
        const MessageKindTexts& texts = messageKindTexts(MessageKind(kind));
        EXPECT_EQ(boxes.texts(), QStringList({texts.strNoReply, texts.strNoForward}));
        tick(kind, false);
    }
}

TEST_F(MyMessagesWindowTest, DeleteAsksThenSelectsTheRowThatTookThePlace) {
    for (const char* subject : {"a", "b", "c", "d", "e"})
        addNote(bob, ann, subject, "03/01/2024", "09:00:00 AM");
    open();
    choose("cboSortBy", "Subject");
    press(2);
    // The first confirmation is answered No, so all five notes stay and b remains selected.
    boxes.messageAnswers = {BoxResult::No};
    click("cmdDelete");
    EXPECT_EQ(boxes.texts(), QStringList{"Are you sure you want to delete this note?"});
    EXPECT_EQ(rowCount("N"), 5);
    EXPECT_EQ(selected(), "Note b");

    key(Qt::Key_Delete); // the recorder answers Yes
    // Deleting b at row 2 moves c up into row 2, and c is selected. Deleting e, the last row,
    // selects d, the new last row. The three deletes from row 1 then remove a, c and d, leaving
    // only the header.
    EXPECT_EQ(column(5), QStringList({"a", "c", "d", "e"}));
    EXPECT_EQ(selected(), "Note c");
    press(4);
    click("cmdDelete");
    EXPECT_EQ(selected(), "Note d") << "the new last row";
    press(1);
    click("cmdDelete");
    click("cmdDelete");
    click("cmdDelete");
    EXPECT_EQ(grid()->rows(), 1);
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_EQ(rowCount("N"), 0);
    EXPECT_EQ(total("txtTotalNotes"), "0");
}

TEST_F(MyMessagesWindowTest, AMessageGoneElsewhereLeavesNothingSelected) {
    const qint32 note = addNote(bob, ann, "gone", "03/01/2024", "09:00:00 AM");
    addNote(bob, ann, "stays", "03/01/2024", "09:00:00 AM");
    open();
    press(1);
    ASSERT_EQ(selected(), "Note gone");
    // The note is deleted in table N behind the window. After refresh and formRefreshMessages its
    // row is gone, so nothing is selected; Delete then shows the select prompt and the other note
    // stays.
    execute({"DELETE FROM N WHERE N3 = " + QString::number(note)});
    refresh();
    list->formRefreshMessages();
    EXPECT_EQ(selectedRow(), 0);
    boxes.clear();
    click("cmdDelete");
    EXPECT_EQ(boxes.texts(), QStringList{kSelectToDelete});
    EXPECT_EQ(rowCount("N"), 1);
}

TEST_F(MyMessagesTest, APostIsDeletedHereOnlyByItsCreator) {
    const qint32 mine = addPost(ann, "03/04/2024 09:00:00 AM", "Mine");
    const qint32 bobs = addPost(bob, "03/04/2024 09:00:00 AM", "Bob's");
    refresh();
    // Bob's post is refused with false and stays; Ann's own post is deleted.
    EXPECT_FALSE(deleteListedMessage(MessageKind::Post, bobs));
    EXPECT_TRUE(deleteListedMessage(MessageKind::Post, mine));
    EXPECT_EQ(rowCount("B WHERE B1 = " + QString::number(bobs)), 1);
    EXPECT_EQ(rowCount("B WHERE B1 = " + QString::number(mine)), 0);
}

// The list shows only the session's own messages; an id from elsewhere is refused and its row stays.
TEST_F(MyMessagesTest, AMessageOfAnotherUsersListIsRefusedAndStays) {
    const struct {
        MessageKind kind;
        const char* table;
        const char* key;
        qint32 bobs;
        qint32 anns;
    } cases[] = {
        {MessageKind::Note, "N", "N3", addNote(ann, bob, "for Bob", "03/01/2024", "09:00:00 AM"),
         addNote(bob, ann, "for Ann", "03/01/2024", "09:00:00 AM")},
        {MessageKind::PhoneMessage, "P", "P16", addPhone(bob, ann, "Mr. Gray", "03/01/2024", "2:05 PM"),
         addPhone(ann, bob, "Mr. Gray", "03/01/2024", "2:05 PM")},
        {MessageKind::VacationRequest, "V", "V3", addRequest(ann, bob, "03/01/2024", "08:30:00 AM"),
         addRequest(bob, ann, "03/01/2024", "08:30:00 AM")},
    };
    refresh();
    // Checks that exactly one row with that key remains, as in "N WHERE N3 = 5".
    const auto stays = [this](const auto& c, qint32 id) {
        return rowCount(QString("%1 WHERE %2 = %3").arg(c.table, c.key).arg(id)) == 1;
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // The bobs ids are messages in Bob's list, not in the session user Ann's, so each delete
        // returns false and the row stays.
        EXPECT_FALSE(deleteListedMessage(c.kind, c.bobs));
        EXPECT_TRUE(stays(c, c.bobs));
        EXPECT_TRUE(deleteListedMessage(c.kind, c.anns));
        EXPECT_FALSE(stays(c, c.anns));
        // A second delete of an id already removed still returns true.
        EXPECT_TRUE(deleteListedMessage(c.kind, c.anns)) << "gone elsewhere: nothing left to delete";
    }
}

TEST_F(MyMessagesWindowTest, TheGridGrowsToTheMostRowsPerScreenThenScrolls) {
    for (int n = 0; n < 4; ++n)
        addNote(bob, ann, QString::number(n), "03/01/2024", "09:00:00 AM");
    // With room for 3 rows and 4 notes, the grid is 3 rows high with its scroll bar always on. At
    // 4 the bar turns off, and at 0 the grid shrinks to the header height with the bar on again.
    gobjMyPreferences.intMaxMessagesPerScreen = 3;
    open();
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(3));
    gobjMyPreferences.intMaxMessagesPerScreen = 4;
    list->formRefresh();
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(4));
    gobjMyPreferences.intMaxMessagesPerScreen = 0;
    list->formRefresh();
    EXPECT_EQ(grid()->height(), grid()->heightForRows(0));
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Subject and From grow to their texts up to twice their widths; a longer subject shows cut there and the window
// counts that as meant, not as a text that does not fit.
TEST_F(MyMessagesWindowTest, ALongSubjectWidensItsColumnOnlyToTwiceItsWidth) {
    // A subject of 188 characters. twips(7000) is the cap of twice the Subject column's width, so
    // that width is 3500 twips.
    addNote(bob, ann, QString("Quarterly figures and the plans for next year ").repeated(4), "03/01/2024",
            "09:00:00 AM");
    open();
    EXPECT_EQ(grid()->columnWidth(5), twips(7000));
    EXPECT_TRUE(textsFit(list));
}

TEST_F(MyMessagesWindowTest, OneListInTheMainAreaAndClosingClearsTheViewMark) {
    QMdiArea area;
    area.resize(1000, 800);
    area.show();
    refresh();
    checkMenuItem("mnuViewMessages", true);
    // A second formShow returns the same window, so the area holds a single subwindow.
    list = frmMyMessages::formShow(&area);
    ASSERT_TRUE(list);
    EXPECT_EQ(frmMyMessages::formShow(&area), list.data());
    EXPECT_EQ(area.subWindowList().size(), 1);
    EXPECT_TRUE(textsFit(list));
    // listCommand acts on the shown window; with no row selected it shows the Open prompt.
    frmMyMessages::listCommand(MessageListCommand::Open);
    EXPECT_EQ(boxes.texts(), QStringList{kSelectToOpen});
    // Close unloads the window, unchecks the View menu item checked earlier and leaves instance()
    // null.
    click("cmdClose");
    EXPECT_FALSE(list->isLoaded());
    EXPECT_FALSE(isMenuItemChecked("mnuViewMessages"));
    EXPECT_EQ(frmMyMessages::instance(), nullptr);
}

} // namespace
