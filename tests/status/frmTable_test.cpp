/*
 * Opens the status table window against a database of four users and three groups, and checks what
 * its grid shows: columns, texts, colours, row counts and sizes. It also checks how these follow
 * the group and sort choices, the table view preference, deleted groups, clock ticks and mouse
 * clicks. lookOf turns a grid into a GridLook, so a ticked window's whole look can be compared
 * with that of a freshly opened one. TableHost records the host calls a click makes. Each test
 * calls open, which builds and shows the window after SetUp has signed in Ann and set her
 * preferences.
 */
#include "db/modBrevantixDBUtilities.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "status/statusboardhost.h"
#include "status/userpopup.h"
#include "status/widgets/frmTable.h"
#include "support/connecteddatabase.h"
#include "support/textfit.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/twips.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTest>
#include <functional>

namespace {

// What a grid shows: every text (header row first), each data cell's colours and boldness, the column widths
// (0 for a hidden column) and the grid's size.
struct GridLook {
    QStringList texts;
    // Two entries per data cell, background then foreground, as rgba values. The header row adds
    // none.
    QList<QRgb> colours;
    QList<bool> bold;
    QList<int> widths;
    QSize size;
};

// Walks rows, then columns within each row, so the texts line up row by row. Row 0 is the header
// and adds only its texts.
GridLook lookOf(const ListGrid* grid) {
    GridLook look;
    for (int row = 0; row < grid->rows(); ++row)
        for (int column = 0; column < grid->columnCount(); ++column) {
            look.texts << grid->text(row, column);
            if (row == 0)
                continue;
            look.colours << grid->cellBackColour(row, column).rgba() << grid->cellForeColour(row, column).rgba();
            look.bold << grid->isCellBold(row, column);
        }
    for (int column = 0; column < grid->columnCount(); ++column)
        look.widths << (grid->isColumnHidden(column) ? 0 : grid->columnWidth(column));
    look.size = grid->size();
    return look;
}

// Records each host call as a text, in order. The popup entry reads gstrTargetUser at the moment
// of the call, so it shows whom the click named.
class TableHost : public StatusBoardHost {
public:
    void refreshAll() override { calls << "refresh"; }
    void showControlPanel() override { calls << "panel"; }
    void selectInControlPanel(const QString& name) override { calls << "select " + name; }
    void showUserPopUp(const QPoint&) override { calls << "popup " + gstrTargetUser; }
    QStringList calls;
};

// Ann Lee is signed in. All: Ann "IN", Bob "OUT" till 10:30 AM, Cy with no status and a back-at word, Dee "OUT"
// till 11:00 AM. The global "Sales" holds Ann and Bob; Bob's own "Sales" holds Dee; Ann's own "Mine" holds Cy.
class StatusTable : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "Ng");
        cy = addUser("Cy", "Park");
        dee = addUser("Dee", "Ray");
        execute({QString("UPDATE E SET E13 = 'IN', E8 = 'AL', E5 = '101', E11 = 'Desk' WHERE E3 = %1").arg(ann),
                 QString("UPDATE E SET E13 = 'OUT', E2 = '10:30 AM' WHERE E3 = %1").arg(bob),
                 QString("UPDATE E SET E2 = 'lunch', E14 = 'x' WHERE E3 = %1").arg(cy),
                 QString("UPDATE E SET E13 = 'OUT', E2 = '11:00 AM' WHERE E3 = %1").arg(dee)});
        const qint32 sales = newGroup("Sales", 0, {ann, bob});
        // Same name as the global group but owned by Bob, so it is listed and filled only while
        // Bob is signed in.
        newGroup("Sales", bob, {dee});
        newGroup("Mine", ann, {cy});
        (void)sales;
        setNameSortField(false);
        // Colour coding is on and the screen has room for 25 names, more than the four users, so
        // every member gets a row.
        gobjMyPreferences.strTableView = getDefaultTableView();
        gobjMyPreferences.mbColorCode = true;
        gobjMyPreferences.intMaxNamesPerScreen = 25;
        // Ann signs in as a plain user, which decides the groups she sees and what her clicks
        // reach.
        logIn(ann, "Ann Lee", 0);
        requery();
    }
    void TearDown() override {
        delete table.data();
        ConnectedDatabase::TearDown();
    }

    qint32 newGroup(const QString& name, qint32 owner, const QList<qint32>& members) {
        EXPECT_TRUE(addGroup(name, owner));
        // The newest group has the highest G1, so MAX(G1) read right after addGroup is the group
        // just added.
        const qint32 id = cell("SELECT MAX(G1) FROM G").toInt();
        for (qint32 member : members)
            EXPECT_TRUE(addGroupMember(member, id));
        return id;
    }

    frmTable* open() {
        table = new frmTable;
        table->show();
        return table;
    }
    template <class T> T* find(const char* name) { return table->findChild<T*>(name); }
    ListGrid* grid() { return find<ListGrid>("grdDataGrid"); }
    void choose(const char* list, const QString& text) {
        auto* combo = find<QComboBox>(list);
        combo->setCurrentText(text);
        // setCurrentText alone does not emit activated, so without this line the window's handler
        // would not run.
        emit combo->activated(combo->currentIndex());
    }
    QStringList column(int c) {
        QStringList texts;
        // Starts at 1 to skip the header row.
        for (int row = 1; row < grid()->rows(); ++row)
            texts << grid()->text(row, c);
        return texts;
    }

    qint32 ann = 0, bob = 0, cy = 0, dee = 0;
    QPointer<frmTable> table;
    TableHost host;
    ScopedOverride<StatusBoardHost> hostInstalled{setStatusBoardHost, &host};
};

TEST_F(StatusTable, OpensOnAllWithTheUsersColumnsTimeTillAndColours) {
    open();
    EXPECT_TRUE(textsFit(table));
    EXPECT_EQ(table->windowTitle(), "Status Table: All");
    QStringList groups;
    for (int i = 0; i < find<QComboBox>("cboGroupList")->count(); ++i)
        groups << find<QComboBox>("cboGroupList")->itemText(i);
    EXPECT_EQ(groups, QStringList({"<select group>", "All", "Sales", "Mine"})) << "never Bob's own group";

    // Column 1 holds the name as first-last and column 8 as last-first. Column 9 carries each
    // user's id.
    EXPECT_EQ(grid()->text(0, 1), "Name (First Last)");
    EXPECT_EQ(grid()->text(0, 8), "Name (Last, First)");
    EXPECT_EQ(column(1), QStringList({"Ann Lee", "Bob Ng", "Cy Park", "Dee Ray"}));
    EXPECT_EQ(column(2), QStringList({"AL", "", "", ""}));
    EXPECT_EQ(column(4), QStringList({"IN", "OUT", "", "OUT"}));
    EXPECT_EQ(column(5), QStringList({"", "10:30 AM", "lunch", "11:00 AM"}));
    // At 9:05: 85 and 115 minutes; the word keeps its row's stored text and the rows below still get theirs.
    EXPECT_EQ(column(6), QStringList({
                             "",
                             "1.4 hr(s).",
                             "x",
                             "1.9 hr(s).",
                         }));
    EXPECT_EQ(column(7), QStringList({"Desk", "", "", ""}));
    EXPECT_EQ(column(9),
              QStringList({QString::number(ann), QString::number(bob), QString::number(cy), QString::number(dee)}));
    EXPECT_EQ(find<QLineEdit>("txtMembers")->text(), "4");
    // The row count follows the four members because they are fewer than the 25 allowed per
    // screen.
    EXPECT_EQ(find<QSpinBox>("txtRows")->value(), 4);

    EXPECT_EQ(grid()->cellBackColour(1, 1), bgrColour(0xC0FFC0));
    EXPECT_EQ(grid()->cellBackColour(2, 1), bgrColour(0xC0C0FF));
    EXPECT_EQ(grid()->cellBackColour(3, 1), grid()->palette().color(QPalette::Base)) << "no status: grid colours";
    EXPECT_EQ(find<QLineEdit>("txtColorKeyVACA")->palette().color(QPalette::Base), bgrColour(0x80FFFF));
}

TEST_F(StatusTable, AGroupShowsOnlyTheMembersOfGroupsTheUserMayShow) {
    open();
    choose("cboGroupList", "Sales");
    EXPECT_EQ(table->windowTitle(), "Status Table: Sales");
    EXPECT_EQ(column(1), QStringList({"Ann Lee", "Bob Ng"})) << "not Dee of Bob's own Sales";
    choose("cboGroupList", "Mine");
    EXPECT_EQ(column(1), QStringList({"Cy Park"}));

    // Signed in as Bob, his own Sales joins the global one.
    logIn(bob, "Bob Ng", 0);
    // The pass rebuilds the group list for Bob. Choosing Sales then shows the members of both
    // groups of that name under one entry.
    table->formRefresh();
    choose("cboGroupList", "Sales");
    EXPECT_EQ(column(1), QStringList({"Ann Lee", "Bob Ng", "Dee Ray"}));
}

TEST_F(StatusTable, SortColumnAndOrderReorderTheRows) {
    open();
    choose("cboSortBy", "Status");
    choose("cboOrder", "Descending");
    // The sort text is the column's name followed by DESC.
    EXPECT_EQ(table->strSort, "Status DESC");
    // Descending order puts the empty status last.
    EXPECT_EQ(column(4), QStringList({"OUT", "OUT", "IN", ""}));
    EXPECT_EQ(column(1).mid(0, 2), QStringList({"Bob Ng", "Dee Ray"})) << "equal keys keep their order";
}

TEST_F(StatusTable, RowsFollowTheMemberCountUntilTheUserChoosesThem) {
    gobjMyPreferences.intMaxNamesPerScreen = 2;
    open();
    auto* rows = find<QSpinBox>("txtRows");
    EXPECT_EQ(rows->value(), 2);
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    // Only two of the four members fit, so the grid is two rows high and always shows its scroll
    // bar.
    EXPECT_EQ(grid()->height(), grid()->heightForRows(2));

    rows->setValue(4);
    // Once every member has a row, the scroll bar goes away.
    EXPECT_EQ(grid()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(grid()->height(), grid()->heightForRows(4));
    table->formRefresh();
    EXPECT_EQ(rows->value(), 4) << "a pass with the same members keeps the choice";

    addUser("Eve", "Sol");
    table->formRefresh();
    EXPECT_EQ(find<QLineEdit>("txtMembers")->text(), "5");
    // Five members with 2 per screen bring the count back to 2.
    EXPECT_EQ(rows->value(), 2) << "a new member resets it";
    rows->setValue(5);
    choose("cboGroupList", "All");
    EXPECT_EQ(rows->value(), 2) << "so does choosing a group";
}

TEST_F(StatusTable, ADeletedGroupFallsBackToSelectGroupWithOneBlankRow) {
    open();
    choose("cboGroupList", "Mine");
    ASSERT_TRUE(deleteGroup(cell("SELECT G1 FROM G WHERE G2 = 'Mine'").toInt()));
    requery();
    table->formRefresh();
    EXPECT_EQ(table->windowTitle(), "Status Table: <select group>");
    // Header plus one blank row, yet the height is that for zero rows and the member count reads
    // 0.
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->text(1, 1), "");
    EXPECT_EQ(find<QLineEdit>("txtMembers")->text(), "0");
    EXPECT_EQ(grid()->height(), grid()->heightForRows(0));
}

TEST_F(StatusTable, TheTableViewPlacesAndHidesColumns) {
    TableView view = parseTableView(getDefaultTableView());
    view.columns[6].bolVisible = false; // memo
    // View entry 1 is Initials and entry 3 is Status, and view entry i lands in grid column i + 1.
    // After the swap, Initials shows in column 4 and Status in column 2.
    std::swap(view.columns[1].lngPosition, view.columns[3].lngPosition);
    gobjMyPreferences.strTableView = buildTableView(view);
    gobjMyPreferences.mbColorCode = false;
    open();
    EXPECT_EQ(grid()->text(0, 4), "Initials");
    EXPECT_EQ(grid()->text(0, 2), "Status");
    // A hidden column may report itself either as hidden or as zero wide.
    EXPECT_TRUE(grid()->isColumnHidden(7) || grid()->columnWidth(7) == 0);
    EXPECT_EQ(grid()->cellBackColour(1, 1), grid()->palette().color(QPalette::Base)) << "colour coding off";
    EXPECT_TRUE(textsFit(table));
}

// The longest memo a user can set, and a medium one: the memo column keeps its 3000 twips and the window stays
// within a 1024-pixel screen, every other text still whole.
TEST_F(StatusTable, ALongMemoShowsCutInsteadOfWideningTheWindow) {
    // 33 characters repeated 8 times make 264, cut to 245.
    const QString longest = QString("Back after the quarterly review; ").repeated(8).left(245);
    const QString medium = QString("x").repeated(75);
    execute({QString("UPDATE E SET E11 = '%1' WHERE E3 = %2").arg(longest).arg(ann),
             QString("UPDATE E SET E11 = '%1' WHERE E3 = %2").arg(medium).arg(bob)});
    requery();
    open();
    EXPECT_EQ(column(7).mid(0, 2), QStringList({longest, medium})) << "the whole memo stays in the cell";
    EXPECT_EQ(grid()->columnWidth(7), twips(3000));
    EXPECT_LE(table->width(), 1024);
    EXPECT_TRUE(textsFit(table));
    // item counts data rows from 0, unlike text, which counts the header as row 0, so item(0, 7)
    // is Ann's memo.
    EXPECT_EQ(grid()->item(0, 7).data(Qt::ToolTipRole).toString(), longest) << "shown whole in the cell's tip";
    EXPECT_EQ(grid()->item(1, 7).data(Qt::ToolTipRole).toString(), medium);
    EXPECT_FALSE(grid()->item(0, 1).data(Qt::ToolTipRole).isValid()) << "a whole name has no tip";
}

// A tick redoes Time Till only; the window then shows what one opened at that moment shows, except that no
// column narrows (a tick only widens, as a rebuild after a change of data does).
TEST_F(StatusTable, AClockTickShowsWhatAWindowOpenedThenShows) {
    const qint32 eve = addUser("Eve", "Sol");
    execute({QString("UPDATE E SET E13 = 'VACA', E2 = '03/14/2024' WHERE E3 = %1").arg(eve)});
    requery();
    open();
    // Ann, Bob, Cy, Dee, Eve: Bob and Dee back today at 10:30 and 11:00 AM, Eve on 03/14/2024.
    const struct {
        QTime now;
        QStringList timeTill;
    } ticks[] = {
        {QTime(9, 5, 50), {"", "1.4 hr(s).", "x", "1.9 hr(s).", "10. day(s)"}}, // no minute passed
        {QTime(9, 6, 0), {"", "1.4 hr(s).", "x", "1.9 hr(s).", "10. day(s)"}},  // one passed, texts the same
        {QTime(10, 0, 0), {"", "30 min(s).", "x", "1. hr(s).", "9.9 day(s)"}},  // hours to minutes
        {QTime(10, 31, 0), {"", "Anytime", "x", "29 min(s).", "9.9 day(s)"}},   // Bob is due
        {QTime(8, 0, 0), {"", "2.5 hr(s).", "x", "3. hr(s).", "10. day(s)"}},   // the clock set back
        {QTime(23, 59, 59), {"", "Anytime", "x", "Anytime", "9.3 day(s)"}},     // the day's last minute
    };
    // The date stays 03/04/2024 for every tick. At 10:00, Bob's 30 minutes still show in minutes
    // and Dee's 60 already in hours. At 10:31, Bob is past due and Dee has 29 minutes left. At
    // 8:00, 150 and 180 minutes give 2.5 and 3. hours.
    for (const auto& tick : ticks) {
        SCOPED_TRACE(tick.now.toString().toStdString());
        // Widths before the tick, to check that a tick only widens.
        const GridLook before = lookOf(grid());
        clock.set(QDateTime(QDate(2024, 3, 4), tick.now));
        table->formClockTick();
        const GridLook ticked = lookOf(grid());
        EXPECT_EQ(column(6), tick.timeTill);

        // A window opened at the ticked moment is the reference for texts, colours and boldness.
        frmTable fresh;
        fresh.show();
        const GridLook opened = lookOf(fresh.findChild<ListGrid*>("grdDataGrid"));
        EXPECT_EQ(ticked.texts, opened.texts);
        EXPECT_EQ(ticked.colours, opened.colours);
        EXPECT_EQ(ticked.bold, opened.bold);
        ASSERT_EQ(ticked.widths.size(), opened.widths.size());
        for (qsizetype column = 0; column < ticked.widths.size(); ++column)
            EXPECT_EQ(ticked.widths[column], qMax(before.widths[column], opened.widths[column])) << column;
        // Five members, under the limit of 25, make the grid five rows high and exactly as wide as
        // its columns.
        EXPECT_EQ(ticked.size, QSize(grid()->widthForColumns(), grid()->heightForRows(5)));
    }
}

// A column resized by hand or a new font since the last fit: the tick fits every column again, as a rebuild does.
TEST_F(StatusTable, AClockTickFitsEveryColumnAfterAResizeOrANewFont) {
    const struct {
        const char* what;
        std::function<void(ListGrid*)> disturb;
    } cases[] = {
        {"the name column narrowed", [](ListGrid* g) { g->setColumnWidth(1, 5); }},
        {"the status column widened", [](ListGrid* g) { g->setColumnWidth(4, 400); }},
        {"a larger font",
         [](ListGrid* g) {
             QFont font = g->font();
             font.setPointSizeF(font.pointSizeF() * 2);
             g->setFont(font);
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case opens its own window and deletes it at the end, so one disturbance never
        // carries into the next.
        open();
        c.disturb(grid());
        table->formClockTick();
        const GridLook ticked = lookOf(grid());
        grid()->fitColumnWidths();
        // Whether a column was narrowed, widened or the font enlarged, a full fit after the tick
        // changes no width.
        EXPECT_EQ(ticked.widths, lookOf(grid()).widths) << "nothing left for a whole fit";
        // Four members give four rows. The width follows the refitted columns.
        EXPECT_EQ(ticked.size, QSize(grid()->widthForColumns(), grid()->heightForRows(4)));
        delete table.data();
    }
}

TEST_F(StatusTable, MousePressesNameTheTargetUserAndReachThePanelForAdministrators) {
    open();
    // item(1, 1) is the second data row, Bob. The right click names him the target user before the
    // popup is asked for.
    QTest::mouseClick(grid()->viewport(), Qt::RightButton, {}, grid()->visualItemRect(grid()->item(1, 1)).center());
    EXPECT_EQ(host.calls, QStringList({"popup Bob Ng"}));
    EXPECT_FALSE(mainMenus().item("mnuPUIn")->enabled) << "another user's name, no administrator";
    EXPECT_EQ(mainMenus().item("mnuPUControlsFor")->caption, "Controls For: Bob Ng");

    host.calls.clear();
    // item(0, 1) is the first data row, Ann herself.
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualItemRect(grid()->item(0, 1)).center());
    EXPECT_EQ(gstrTargetUser, "Ann Lee");
    EXPECT_TRUE(mainMenus().item("mnuPUIn")->enabled) << "the user's own name";
    EXPECT_TRUE(host.calls.isEmpty()) << "a left click of a user who is no administrator";

    // Level 1 already counts as an administrator, so a left click opens the panel and then selects
    // the clicked name there.
    gobjMyPreferences.intAdmin = 1;
    QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, grid()->visualItemRect(grid()->item(3, 1)).center());
    EXPECT_EQ(host.calls, QStringList({"panel", "select Dee Ray"}));
}

} // namespace
