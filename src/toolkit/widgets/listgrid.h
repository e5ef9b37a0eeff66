#pragma once

#include <QTableView>
#include <functional>

class GridModel;
class TextWidths;

// The grid of the list windows, a table view on its own model (no item object per cell). Rows are numbered as the
// windows count them: row 0 is the header row, which stays in view while the grid scrolls, and the data rows are 1 to
// rows() - 1. Columns count from 0.
//
// Column widths are in twips; a width of 0 hides the column (a hidden column still holds its texts, such as a row
// id). Each cell may carry a hidden sort key: sortItems() orders rows by the keys where both cells of a comparison
// have one and by text otherwise, and keeps the order of rows that compare equal.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    // The header texts; as many columns as texts.
    void setHeaders(const QStringList& texts);
    void setColumnWidthTwips(int column, int width);
    // A column that fitColumnWidths never widens beyond `width`: longer texts show cut, ending in "...", and whole
    // in their cells' tool tips (as every cell whose text does not fit).
    void setColumnMaxWidthTwips(int column, int width);
    // The most a column may be widened to, in pixels; 0 when it may take any width.
    int columnMaxWidth(int column) const;
    // Widens every shown column that is narrower than its header's or one of its cells' texts, so that no text is
    // cut, but no further than the column's most; hidden and wide enough columns keep their widths. Texts are
    // measured by font metrics, the widest of each column drawn.
    void fitColumnWidths();
    // The same for one column, for a window that knows only its texts changed.
    void fitColumnWidth(int column);
    // The alignment of a column's header and data cells (left and vertically centred unless set).
    void setColumnAlignment(int column, Qt::Alignment alignment);
    void setHeaderColours(const QColor& back, const QColor& fore);
    void setHeaderBold(bool bold);

    int rows() const;
    int rowCount() const { return rows() - 1; }
    int columnCount() const;
    // Leaves `count` empty data rows.
    void setDataRows(int count);
    // Replaces every data row by rows of the texts given (the rest empty), at once.
    void setRowTexts(QList<QStringList> rows);
    // The same from one list of texts, row by row and columnCount() to a row.
    void setCellTexts(QStringList texts);
    // A column whose texts come from `text(row)` (data rows from 0) when read, until the rows are replaced.
    void setColumnSource(int column, std::function<QString(int row)> text);
    // Adds a data row at the end with the texts given (the rest empty); its row number.
    int addRow(const QStringList& texts);
    // The text of a cell; row 0 gives the header text, a cell outside the grid "".
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);
    void setSortKey(int row, int column, const QVariant& key);
    // Orders the data rows by a column's sort keys where both cells compared have one, by text otherwise; rows
    // that compare equal keep their order.
    void sortItems(int column, Qt::SortOrder order = Qt::AscendingOrder);

    void setCellColours(int row, int column, const QColor& back, const QColor& fore);
    void setRowColours(int row, const QColor& back, const QColor& fore);
    void setRowBold(int row, bool bold);
    QColor cellBackColour(int row, int column) const;
    QColor cellForeColour(int row, int column) const;
    bool isCellBold(int row, int column) const;

    // Off: the grid shows no selection and no focus rectangle of its own, for windows that paint their selected
    // row themselves. On by default.
    void setNativeHighlight(bool on);

    // The first data row in view (0 without data rows); setTopRow scrolls a data row to the top.
    int topRow() const;
    void setTopRow(int row);

    // The vertical scroll bar always shown, or never; there is no horizontal one.
    void setVerticalScrollBarShown(bool shown);
    // The height that shows the header row and exactly `dataRows` rows, and the width that shows every column
    // and the vertical scroll bar when it is shown.
    int heightForRows(int dataRows) const;
    int widthForColumns() const;

    // The row under a point of the grid: 0 on the header row, -1 below the last row.
    int rowAtPoint(const QPoint& point) const;

    // Cells by the view's own count, data rows from 0: the current cell ((-1, -1) for none), a cell's index and
    // where it shows.
    int currentRow() const;
    void setCurrentCell(int tableRow, int column);
    QModelIndex item(int tableRow, int column) const;
    QRect visualItemRect(const QModelIndex& index) const { return visualRect(index); }
    void scrollToItem(const QModelIndex& index) { scrollTo(index); }

signals:
    // A mouse button went down on the grid: row as rowAtPoint gives it, column -1 outside the columns.
    void mouseDown(Qt::MouseButton button, int row, int column, const QPoint& globalPosition);
    // A data cell was double-clicked, by the view's own count.
    void cellDoubleClicked(int tableRow, int column);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void fitColumn(int column, TextWidths& plain, TextWidths& bold);
    // The width a column's widest cell text needs, its text margins and the grid line included.
    int widestCellWidth(int column, TextWidths& plain, TextWidths& bold) const;
    // Whether a data cell, by the view's own count, shows less than its whole text.
    bool isCellCut(int tableRow, int column) const;

    GridModel* m_model;
    QList<int> m_maxWidths;
    class HighlightDelegate* m_delegate;
};

// What a list window does for the keys of its grid.
struct ListGridKeys {
    std::function<void(int row)> moveTo; // Down and Up: the data row to select next
    std::function<void()> open;          // Enter
    std::function<void()> remove;        // Delete
};

// The keys every list window gives its grid: Down and Up move by one data row between 1 and lastRow (from no
// selection, 0, Down goes to row 1), Enter opens and Delete deletes. True when the key is one of them, also where
// nothing moves.
bool handleListGridKey(int key, int selectedRow, int lastRow, const ListGridKeys& keys);
