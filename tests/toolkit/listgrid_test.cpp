/*
 * Tests ListGrid, a table whose row 0 is the header and whose data rows start at 1, through a
 * fixture shaped like a message list. The fixture's column() reads data rows 1 onward, show()
 * sizes the grid exactly to its columns and a row count, and cellCentre() maps grid row r to item
 * row r - 1. The tests cover texts, hidden columns, columns read through a source function, sort
 * keys, colours and bold, mouse rows, the top row, column fitting and tool tips for cut texts. The
 * ColumnFit tests fill grids with hard-to-measure texts and check that, after fitting, no shown
 * cell's size hint is wider than its column.
 */
#include "toolkit/widgets/listgrid.h"
#include "toolkit/widgets/twips.h"

#include <QApplication>
#include <QDateTime>
#include <QHeaderView>
#include <QHelpEvent>
#include <QRandomGenerator>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QToolTip>
#include <gtest/gtest.h>

namespace {

const QColor kPink(255, 192, 192), kDarkRed(192, 0, 0), kHeaderBack(128, 128, 255), kWhite(255, 255, 255);

// The message list's shape: a blank first column, a hidden id, then three shown columns.
class ListGridTest : public testing::Test {
protected:
    void SetUp() override {
        grid.setHeaders({"", "ID", "Type", "From", "Date/Time"});
        // A width of 0 hides a column, which is how columns 0 and 1 start hidden. Widths are set
        // in twips and read back in pixels through twips().
        for (const auto& [column, width] : {std::pair{0, 0}, {1, 0}, {2, 1250}, {3, 2000}, {4, 2250}})
            grid.setColumnWidthTwips(column, width);
    }
    // The loop starts at 1 to skip the header row, so the list holds data rows only.
    QStringList column(int c) const {
        QStringList texts;
        for (int row = 1; row < grid.rows(); ++row)
            texts << grid.text(row, c);
        return texts;
    }
    void show(int visibleRows) {
        // The size comes from the grid's own fit helpers, so the viewport shows exactly the shown
        // columns and visibleRows rows, as the top-row test checks.
        grid.setFixedSize(grid.widthForColumns(), grid.heightForRows(visibleRows));
        grid.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&grid));
    }
    // The centre of a cell, in the viewport.
    QPoint cellCentre(int row, int c) const { return grid.visualItemRect(grid.item(row - 1, c)).center(); }

    ListGrid grid;
};

TEST_F(ListGridTest, RowZeroIsTheHeaderAndHiddenColumnsKeepTheirTexts) {
    EXPECT_EQ(grid.rows(), 1);
    // addRow returns the new row's number, counted from 1. A short list, as in the next call,
    // leaves the remaining cells empty.
    EXPECT_EQ(grid.addRow({"", "17", "Note", "Lee, Ann"}), 1);
    EXPECT_EQ(grid.addRow({"", "4", "Phone Msg."}), 2);
    EXPECT_EQ(grid.rows(), 3);
    EXPECT_EQ(grid.text(0, 2), "Type");
    EXPECT_EQ(grid.text(1, 1), "17");
    EXPECT_EQ(grid.text(2, 3), "");
    // Reads outside the grid return an empty text rather than failing.
    EXPECT_EQ(grid.text(3, 1), "") << "below the last row";
    EXPECT_EQ(grid.text(1, 5), "") << "right of the last column";
    EXPECT_TRUE(grid.isColumnHidden(0));
    EXPECT_TRUE(grid.isColumnHidden(1));
    EXPECT_EQ(grid.columnWidth(2), twips(1250));
    grid.setText(2, 4, "01/05/2004 09:00:00 AM");
    EXPECT_EQ(grid.text(2, 4), "01/05/2004 09:00:00 AM");

    // A rebuild leaves empty rows; a hidden column shows again with a width.
    grid.setDataRows(1);
    EXPECT_EQ(grid.rows(), 2);
    EXPECT_EQ(grid.text(1, 1), "");
    // A non-zero width on a hidden column shows it again.
    grid.setColumnWidthTwips(1, 600);
    EXPECT_FALSE(grid.isColumnHidden(1));
}

TEST_F(ListGridTest, CellTextsFillRowByRowAndReplaceEveryRowWithItsColoursAndBold) {
    grid.setRowColours(grid.addRow({"", "9", "Old"}), kPink, kDarkRed);
    grid.setRowBold(1, true);
    // Eight texts over five columns fill row 1 with five texts and row 2 with three. The short row
    // still counts, so rows() is 1 + 2 = 3.
    grid.setCellTexts({"", "17", "Note", "Lee, Ann", "12/14/2026", "", "4", "Phone Msg."});
    ASSERT_EQ(grid.rows(), 3) << "a short last row still counts";
    EXPECT_EQ(column(1), QStringList({"17", "4"}));
    EXPECT_EQ(column(3), QStringList({"Lee, Ann", ""}));
    EXPECT_EQ(grid.text(2, 4), "");
    // Row 1 lost the pink and bold it had before, because setCellTexts replaced every row.
    EXPECT_EQ(grid.cellBackColour(1, 2), grid.palette().color(QPalette::Base));
    EXPECT_FALSE(grid.isCellBold(1, 2));
    // An empty list leaves the header row alone.
    grid.setCellTexts({});
    EXPECT_EQ(grid.rows(), 1);
}

TEST_F(ListGridTest, ASourcedColumnReadsItsRowsWhenAskedUntilTheRowsChange) {
    QStringList from{"b", "a", QString("lee, ann ").repeated(20)};
    int reads = 0;
    // Twelve texts over five columns give three rows, with the IDs 1, 2 and 3 in column 1.
    grid.setCellTexts({"", "1", "", "", "", "", "2", "", "", "", "", "3"});
    // The source gets the zero-based data row: grid row 1 reads from[0], "b". The comma expression
    // counts each read.
    grid.setColumnSource(2, [&](int row) { return ++reads, from[row]; });
    grid.setRowColours(1, kPink, kDarkRed);
    EXPECT_EQ(reads, 0) << "colouring reads no text";
    EXPECT_EQ(column(2), from);
    // Reading the item's data also goes through the source.
    EXPECT_EQ(grid.item(0, 2).data().toString(), "b");
    EXPECT_EQ(grid.cellForeColour(1, 2), kDarkRed);

    grid.fitColumnWidths();
    EXPECT_GT(grid.columnWidth(2), twips(1250)) << "a shown column is measured by its read texts";
    // Sorting fixes the sourced texts in their sorted order. The later change to from[0] is
    // therefore not seen, and "a" before "b" moves IDs 2, 1, 3 into rows 1 to 3.
    grid.sortItems(2, Qt::AscendingOrder);
    from[0] = "changed later";
    EXPECT_EQ(column(1), QStringList({"2", "1", "3"}));
    EXPECT_EQ(column(2), QStringList({"a", "b", QString("lee, ann ").repeated(20)})) << "kept once sorted";

    grid.setCellTexts({"", "1"});
    grid.setColumnSource(2, [&](int row) { return from[row]; });
    // A text set in another column does not drop the new source.
    grid.setText(1, 3, "x");
    // addRow fixes the sourced texts as they read at that moment, so from[0] = "too late" is not
    // seen. The added row keeps its own "added" rather than from[1].
    grid.addRow({"", "2", "added"});
    from[0] = "too late";
    EXPECT_EQ(column(2), QStringList({"changed later", "added"}));
    // New rows from setDataRows drop the source, so the column reads empty.
    grid.setDataRows(1);
    EXPECT_EQ(grid.text(1, 2), "") << "new rows drop the source";
}

TEST_F(ListGridTest, EveryColumnMayComeFromASourceAndASortKeepsThemAll) {
    QStringList ids{"1", "2", "3"}, types{"b", "c", "a"},
        froms{"Fox, Cy", "Lee, Ann", QString("Ray, Bob ").repeated(20)};
    grid.setDataRows(3);
    for (const auto& [c, texts] : {std::pair{1, &ids}, {2, &types}, {3, &froms}})
        grid.setColumnSource(c, [texts](int row) { return texts->at(row); });
    EXPECT_EQ(column(1), ids);
    EXPECT_EQ(column(2), types);
    grid.fitColumnWidths();
    EXPECT_GE(grid.columnWidth(3), grid.fontMetrics().horizontalAdvance(froms[2])) << "measured through its source";

    grid.sortItems(2, Qt::AscendingOrder);
    // Every list changes after the sort, yet all three columns keep the sorted texts. Sorting
    // types "b", "c", "a" gives IDs 3, 1, 2.
    ids = types = froms = {"x", "x", "x"};
    EXPECT_EQ(column(1), QStringList({"3", "1", "2"}));
    EXPECT_EQ(column(2), QStringList({"a", "b", "c"}));
    EXPECT_EQ(column(3), QStringList({QString("Ray, Bob ").repeated(20), "Fox, Cy", "Lee, Ann"}));
}

TEST_F(ListGridTest, DateColumnsSortByTheirHiddenKeysWhileShowingTheirTexts) {
    const struct {
        QString shown;
        QDateTime key;
    } rows[] = {
        {"12/30/2003 10:00:00 PM", QDateTime(QDate(2003, 12, 30), QTime(22, 0))},
        {"01/05/2004 11:00:00 AM", QDateTime(QDate(2004, 1, 5), QTime(11, 0))},
        {"01/05/2004 01:00:00 PM", QDateTime(QDate(2004, 1, 5), QTime(13, 0))},
        {"01/05/2004 09:00:00 AM", QDateTime(QDate(2004, 1, 5), QTime(9, 0))},
    };
    int id = 0;
    for (const auto& r : rows) {
        const int row = grid.addRow({"", QString::number(++id), "Note", "Same", r.shown});
        // The hidden key orders the rows. By text, the afternoon "01:00" row would sort before the
        // morning rows, and the row whose text begins with "12" would sort last.
        grid.setSortKey(row, 4, r.key);
    }
    grid.sortItems(4, Qt::AscendingOrder);
    EXPECT_EQ(column(4), QStringList({"12/30/2003 10:00:00 PM", "01/05/2004 09:00:00 AM", "01/05/2004 11:00:00 AM",
                                      "01/05/2004 01:00:00 PM"}));
    grid.sortItems(4, Qt::DescendingOrder);
    // Descending by key gives the latest row first: IDs 3, 2, 4, 1.
    EXPECT_EQ(column(1), QStringList({"3", "2", "4", "1"}));
    // Without keys a column sorts by its text; rows that compare equal keep their order.
    grid.sortItems(3, Qt::AscendingOrder);
    EXPECT_EQ(column(1), QStringList({"3", "2", "4", "1"}));
    grid.sortItems(4, Qt::AscendingOrder);
    grid.setText(2, 2, "Vaca Req.");
    grid.sortItems(2, Qt::DescendingOrder);
    // Trace: ascending by date gives IDs 1, 4, 2, 3 and puts ID 4 in row 2. Descending by type
    // puts "Vaca Req." above the three "Note" rows, which keep their order, giving 4, 1, 2, 3.
    EXPECT_EQ(column(1), QStringList({"4", "1", "2", "3"}));
}

TEST_F(ListGridTest, RowsCarryTheirOwnColoursAndBoldThroughASort) {
    grid.addRow({"", "1", "Note"});
    grid.addRow({"", "2", "Phone Msg."});
    // The header colours and bold apply to row 0 in every column, as the loop checks.
    grid.setHeaderColours(kHeaderBack, kWhite);
    grid.setHeaderBold(true);
    grid.setRowColours(1, kPink, kDarkRed);
    grid.setRowBold(1, true);
    for (int c = 0; c < 5; ++c) {
        EXPECT_EQ(grid.cellBackColour(0, c), kHeaderBack);
        EXPECT_EQ(grid.cellForeColour(0, c), kWhite);
        EXPECT_TRUE(grid.isCellBold(0, c));
        EXPECT_EQ(grid.cellBackColour(1, c), kPink);
        EXPECT_EQ(grid.cellForeColour(1, c), kDarkRed);
        EXPECT_TRUE(grid.isCellBold(1, c));
        // The other row keeps the grid's own colours.
        EXPECT_EQ(grid.cellBackColour(2, c), grid.palette().color(QPalette::Base));
        EXPECT_EQ(grid.cellForeColour(2, c), grid.palette().color(QPalette::Text));
        EXPECT_FALSE(grid.isCellBold(2, c));
    }
    // Descending by type puts "Phone Msg." above "Note", so ID 1 moves to row 2, and its pink and
    // bold move with it.
    grid.sortItems(2, Qt::DescendingOrder);
    EXPECT_EQ(grid.text(2, 1), "1");
    EXPECT_EQ(grid.cellBackColour(2, 4), kPink);
    EXPECT_TRUE(grid.isCellBold(2, 4));
    EXPECT_FALSE(grid.isCellBold(1, 4));
    // One cell alone, as a status colours its name cell.
    grid.setCellColours(1, 3, kDarkRed, kWhite);
    EXPECT_EQ(grid.cellBackColour(1, 3), kDarkRed);
    EXPECT_EQ(grid.cellBackColour(1, 2), grid.palette().color(QPalette::Base));
}

TEST_F(ListGridTest, WithoutNativeHighlightAClickedRowShowsOnlyItsOwnColours) {
    // Without grid lines, every pixel inside a cell is its background, which cellIsPlain relies
    // on.
    grid.setShowGrid(false);
    for (int row = 0; row < 3; ++row)
        grid.setRowColours(grid.addRow({}), kPink, kDarkRed);
    show(3);
    grid.activateWindow();
    grid.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&grid));

    // Every pixel of the clicked cell: a highlight or a focus frame would change some of them.
    const auto cellIsPlain = [&](int row) {
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cellCentre(row, 3));
        const QImage image = grid.viewport()->grab().toImage();
        const QRect cell = grid.visualItemRect(grid.item(row - 1, 3)).adjusted(0, 0, -1, -1);
        // The image is grabbed at the device pixel ratio, so logical cell coordinates are scaled
        // to image pixels before they are read.
        const qreal ratio = image.devicePixelRatio();
        for (int y = cell.top(); y <= cell.bottom(); ++y)
            for (int x = cell.left(); x <= cell.right(); ++x)
                if (image.pixelColor(int(x * ratio), int(y * ratio)) != kPink)
                    return false;
        return true;
    };
    // The native highlight is on by default, so the clicked cell shows some pixels other than
    // pink.
    EXPECT_FALSE(cellIsPlain(2)) << "the native highlight shows";
    grid.setNativeHighlight(false);
    EXPECT_TRUE(cellIsPlain(2));
    EXPECT_TRUE(grid.selectionModel()->selectedIndexes().isEmpty());
    // currentRow() is zero-based on the items, so the clicked grid row 2 reads as 1. The click
    // still moves the current row without selecting anything.
    EXPECT_EQ(grid.currentRow(), 1);
}

TEST_F(ListGridTest, TheRowUnderTheMouseCountsTheHeaderAsRowZero) {
    for (int row = 0; row < 3; ++row)
        grid.addRow({"", QString::number(row + 1)});
    // Three rows in room for five leave empty space below them, where the third press lands.
    show(5); // two empty rows' room below the last row
    QSignalSpy downs(&grid, &ListGrid::mouseDown);
    QHeaderView* header = grid.horizontalHeader();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(3) + 5, header->height() / 2));
    QTest::mousePress(grid.viewport(), Qt::RightButton, {}, cellCentre(3, 4));
    // The press is below the last row, so the row is -1. x = 5 falls in column 2, because columns
    // 0 and 1 are hidden.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(5, grid.viewport()->height() - 2));
    ASSERT_EQ(downs.size(), 3);
    const struct {
        Qt::MouseButton button;
        int row, column;
    } expected[] = {{Qt::LeftButton, 0, 3}, {Qt::RightButton, 3, 4}, {Qt::LeftButton, -1, 2}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(downs[i][0].value<Qt::MouseButton>(), expected[i].button) << i;
        EXPECT_EQ(downs[i][1].toInt(), expected[i].row) << i;
        EXPECT_EQ(downs[i][2].toInt(), expected[i].column) << i;
    }
    // rowAtPoint takes grid coordinates, so a viewport point is offset by the viewport's position,
    // while a point on the header gives 0.
    EXPECT_EQ(grid.rowAtPoint(header->geometry().center()), 0);
    EXPECT_EQ(grid.rowAtPoint(grid.viewport()->geometry().topLeft() + cellCentre(2, 3)), 2);
}

TEST_F(ListGridTest, AFittedGridShowsExactlyItsRowsAndColumnsAndKeepsItsTopRow) {
    grid.setVerticalScrollBarShown(true);
    grid.setDataRows(30);
    show(5);
    const int shownColumns = grid.columnWidth(2) + grid.columnWidth(3) + grid.columnWidth(4);
    // The viewport is still exactly as wide as the shown columns with the scroll bar shown, so the
    // fitted width leaves room for the bar.
    EXPECT_EQ(grid.viewport()->width(), shownColumns);
    EXPECT_EQ(grid.viewport()->height(), 5 * grid.rowHeight(0));
    EXPECT_TRUE(grid.verticalScrollBar()->isVisible());
    EXPECT_EQ(grid.topRow(), 1);

    grid.setTopRow(20);
    EXPECT_EQ(grid.topRow(), 20);
    // Refilled while hidden, as a rebuild does: the top row can be put back.
    grid.hide();
    // Refilled while hidden, the top row set before show() is kept once the grid shows again.
    grid.setDataRows(30);
    grid.setTopRow(20);
    grid.show();
    EXPECT_EQ(grid.topRow(), 20);
    // A top row that is no data row changes nothing.
    grid.setDataRows(19);
    // With 19 rows, 20 is no data row and 0 is the header, so both calls are ignored and the top
    // row stays 1.
    grid.setTopRow(1);
    grid.setTopRow(20);
    grid.setTopRow(0);
    EXPECT_EQ(grid.topRow(), 1);

    grid.setVerticalScrollBarShown(false);
    grid.setDataRows(0);
    show(0);
    EXPECT_EQ(grid.viewport()->width(), shownColumns);
    EXPECT_EQ(grid.viewport()->height(), 0) << "the header row alone";
    // With no data rows, the top row reads 0, the header.
    EXPECT_EQ(grid.topRow(), 0);
}

TEST_F(ListGridTest, FittedColumnsShowTheirWholeTextsAndOnlyWiden) {
    // 300 twips is narrower than the "Type" header, so the fit must widen this column.
    grid.setColumnWidthTwips(2, 300);
    grid.setHeaderBold(true);
    grid.addRow({"", "17", "Note", "Lee, Ann", "12/14/2026 01:29:22 PM"});
    const int wide = grid.columnWidth(3);
    grid.fitColumnWidths();
    // The header is bold, so its text is measured with the header's own font.
    const QFontMetrics bold(grid.horizontalHeader()->font());
    EXPECT_GE(grid.columnWidth(2), bold.horizontalAdvance("Type")) << "the header's text";
    EXPECT_GE(grid.columnWidth(4), grid.fontMetrics().horizontalAdvance("12/14/2026 01:29:22 PM")) << "a cell's text";
    // The fit only widens: a column already wide enough keeps its width.
    EXPECT_EQ(grid.columnWidth(3), wide) << "wide enough already";
    EXPECT_TRUE(grid.isColumnHidden(1));

    // A bold row is measured in bold; a column with a most width stops there and cuts what is longer.
    const QString wideText = QString("Wide bold text ").repeated(3);
    grid.addRow({"", "18", wideText, QString("Lee, Ann ").repeated(20)});
    grid.setRowBold(2, true);
    // The maximum caps the fit. The long name row would need more, so the column stops at exactly
    // 2100 twips.
    grid.setColumnMaxWidthTwips(3, 2100);
    grid.fitColumnWidths();
    QFont boldFont = grid.font();
    boldFont.setBold(true);
    EXPECT_GE(grid.columnWidth(2), QFontMetrics(boldFont).horizontalAdvance(wideText));
    // The size hint is checked as well as the bare text width, since the hint may add room beyond
    // the text.
    EXPECT_GE(grid.columnWidth(2), grid.sizeHintForIndex(grid.item(1, 2)).width());
    EXPECT_EQ(grid.columnWidth(3), twips(2100));
    EXPECT_EQ(grid.columnMaxWidth(3), twips(2100));
}

// A text cut by its column shows whole in its cell's tool tip, as typed even where it looks like markup; a text shown
// whole has none.
TEST_F(ListGridTest, ACutCellShowsItsWholeTextAsItsToolTip) {
    const QString memo = QString("Back after the quarterly review; ").repeated(3);
    const QString markup = "<b>Lee</b>, Ann & " + memo;
    grid.addRow({"", "1", "Note", memo, "12/14/2026"});
    grid.addRow({"", "2", "Note", markup, "two\nlines"});
    grid.addRow({"", "3", "Phone Msg.", "Lee, Ann"});
    grid.setColumnMaxWidthTwips(3, 2000);
    // The maximum width cuts the memo rows in column 3, so those cells get a tool tip while the
    // shorter "Lee, Ann" does not.
    grid.fitColumnWidths();
    const auto tip = [&](int row, int c) { return grid.item(row - 1, c).data(Qt::ToolTipRole); };
    EXPECT_EQ(tip(1, 3).toString(), memo);
    QTextDocument shown;
    // The tip for a text that looks like markup is HTML. Its plain text, with non-breaking spaces
    // turned back into spaces, is the text as typed.
    shown.setHtml(tip(2, 3).toString());
    EXPECT_EQ(shown.toPlainText().replace(QChar::Nbsp, ' '), markup);
    EXPECT_EQ(tip(2, 4).toString(), "two\nlines") << "a second line below a one-line row";
    // Cells shown whole, including one in the hidden column 1, carry no tool tip.
    for (const auto& [row, c] : {std::pair{3, 3}, {1, 2}, {3, 2}, {1, 4}, {1, 1}})
        EXPECT_FALSE(tip(row, c).isValid()) << row << "," << c;

    // The tip follows the current width without another fit, so narrowing a column alone makes
    // "Phone Msg." cut.
    grid.setColumnWidth(2, grid.columnWidth(2) / 2);
    EXPECT_EQ(tip(3, 2).toString(), "Phone Msg.") << "narrowed after the fit";

    show(3);
    const QPoint at = cellCentre(1, 3);
    // A tool-tip help event sent to the viewport at the cell's centre shows the cut memo as the
    // current tool tip.
    QHelpEvent hover(QEvent::ToolTip, at, grid.viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid.viewport(), &hover);
    EXPECT_EQ(QToolTip::text(), memo) << "shown on hover";
}

// Every shown cell whose own size hint is wider than its column.
QStringList cellsWiderThanTheirColumns(const ListGrid& grid) {
    // The helper lists every cut cell rather than stopping at the first, so one failure reports
    // them all.
    QStringList wide;
    for (int row = 1; row < grid.rows(); ++row)
        for (int c = 0; c < grid.columnCount(); ++c)
            if (!grid.isColumnHidden(c) && grid.sizeHintForIndex(grid.item(row - 1, c)).width() > grid.columnWidth(c))
                wide << QString("row %1 column %2: %3").arg(row).arg(c).arg(grid.text(row, c));
    return wide;
}

// Narrow columns filled column by column, the rows given bold.
void fill(ListGrid& grid, const QList<QStringList>& columns, const QList<int>& boldRows = {}) {
    // Empty headers keep header text from widening any column, so only the cells decide the fitted
    // widths.
    QStringList headers;
    qsizetype rows = 0;
    for (const QStringList& texts : columns) {
        headers << "";
        // The row count is that of the longest column; shorter columns leave their lower cells
        // empty.
        rows = std::max(rows, texts.size());
    }
    grid.setHeaders(headers);
    grid.setDataRows(int(rows));
    for (int c = 0; c < int(columns.size()); ++c) {
        // 100 twips is narrow, so each column must be widened by the fit to pass.
        grid.setColumnWidthTwips(c, 100);
        for (int row = 0; row < int(columns[c].size()); ++row)
            grid.setText(row + 1, c, columns[c][row]);
    }
    for (int row : boldRows)
        grid.setRowBold(row, true);
}

// Each of the five characters lies outside the Basic Multilingual Plane, so it takes two QChars in
// a QString.
const QString kEmoji = QString::fromUtf8("\U0001F600").repeated(5);
const QString kDevanagari = QString::fromUtf8("नमस्ते दुनिया");
const QString kThai = QString::fromUtf8("สวัสดีชาวโลก");
// Neighbours that kerning pushes apart in the common sans fonts.
const QString kKerned = QString("-O").repeated(20);
// A family joined by zero-width joiners after a script the font lacks, ending in soft hyphens: the last shows as a
// hyphen of the fallback font.
const QString kJoined = QString::fromUtf8("नमस्ते👨‍👩‍👧") + QString(3, QChar::SoftHyphen);

// Texts that look wider than they draw (each half of an emoji's surrogate pair counts as the widest character)
// ahead of the texts no sum of advances bounds: a tab, scripts the font lacks, kerning that widens, joined emoji and
// a soft hyphen that ends the text and so shows.
TEST(ColumnFit, NoCellIsWiderThanItsColumnWhateverItsCharacters) {
    const QString longEmoji = kEmoji.repeated(3);
    const struct {
        const char* name;
        QStringList texts;
    } cases[] = {
        {"a date below emoji", {kEmoji, kEmoji, kEmoji, kEmoji, "1", "12/15/2026 09:05:31 AM"}},
        {"tabs", {kEmoji, kEmoji, kEmoji, kEmoji, "abc", "a\tb\tc"}},
        {"fallback scripts", {kEmoji, kEmoji, kEmoji, kEmoji, "ab", kDevanagari, kThai}},
        {"widening kerning", {longEmoji, longEmoji, longEmoji, longEmoji, kKerned}},
        {"joined emoji and soft hyphens", {"ab", kJoined}},
        {"soft hyphens", {QString("Lee") + QChar::SoftHyphen, QString::fromUtf8("สวัสดี\u00AD"), "x"}},
        {"bold", {"Lee, Ann", "Ray, Bob", "Fox, Cy", "Ng, Dee", "Park, Eve", "Lee, Ann Marie"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ListGrid grid;
        // Row 6 is made bold. In the "bold" case that is the longest name, so it must be measured
        // in bold.
        fill(grid, {c.texts}, {6});
        grid.fitColumnWidths();
        EXPECT_EQ(cellsWiderThanTheirColumns(grid), QStringList());
    }
}

// Grids of texts drawn at random from every kind above, with plain names, dates and memos among them.
TEST(ColumnFit, RandomGridsOfMixedTextsCutNoCell) {
    const QStringList kinds[] = {
        {"Lee, Ann", "Ray, Bob", "Fox, Cy", "Ng, Dee", "", "Back at 2", "Vaca Req.", "Phone Msg."},
        {"12/15/2026 09:05:31 AM", "01/05/2004 11:00:00 AM", "10:30 AM", "IN", "OUT"},
        {kEmoji, kEmoji.left(2), "Lunch \U0001F355", "a\tb\tc", "Memo:\tcall back", "Back\r\nat 2", kDevanagari, kThai},
        {kKerned, QString("AA").repeated(12), QString::fromUtf8("«Æ").repeated(10), "T-T-T-T-T-T"},
        {kJoined, QString::fromUtf8("👨‍👩‍👧‍👦\u00AD"), QString::fromUtf8("स्ते\u00AD\u00AD"),
         QString::fromUtf8("soft\u00ADhyphen\u00AD"), QString::fromUtf8("❤\uFE0F ok"),
         QString::fromUtf8("o\u0308\u0301T"), QString::fromUtf8("a\u200Db\u200B\u2028c")},
    };
    // A fixed seed draws the same grids on every run, so a reported grid number can be reproduced.
    QRandomGenerator random(20261215);
    QStringList cut;
    for (int n = 0; n < 200; ++n) {
        QList<QStringList> columns(3);
        // Each grid has 2 to 11 rows, and every cell is drawn from a random kind, then a random
        // text of that kind.
        const int rows = 2 + int(random.bounded(10));
        for (QStringList& texts : columns)
            for (int row = 0; row < rows; ++row) {
                const QStringList& kind = kinds[random.bounded(int(std::size(kinds)))];
                texts << kind[random.bounded(int(kind.size()))];
            }
        ListGrid grid;
        // One random data row, from 1 to rows, is made bold.
        fill(grid, columns, {1 + int(random.bounded(rows))});
        grid.fitColumnWidths();
        // Every cut cell of every grid is collected, so one failure lists them all with their grid
        // number.
        for (const QString& wide : cellsWiderThanTheirColumns(grid))
            cut << QString("grid %1, %2").arg(n).arg(wide);
    }
    EXPECT_EQ(cut, QStringList());
}

} // namespace
