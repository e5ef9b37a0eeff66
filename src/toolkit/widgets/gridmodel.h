#pragma once

#include <QAbstractTableModel>
#include <QColor>
#include <QFont>
#include <QList>
#include <QVariant>
#include <functional>

// The cells behind a ListGrid: texts, colours, bold rows, alignments and hidden sort keys, served through roles
// with no item object per cell. Rows and columns count from 0 here; the header row lives apart from the data rows.
// Edits of cell data do not announce themselves one by one: the view hears of them once, on the next turn of the
// event loop, so a rebuild that touches every cell costs no signal per cell.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int SortKeyRole = Qt::UserRole + 1;

    // Small, since a grid holds one per cell: colours as QRgb, 0 for the grid's own.
    struct Cell {
        QString text;
        QRgb back = 0, fore = 0;
    };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void setColumnCount(int count);
    void setRowCount(int count);
    // Data rows of the texts given, replacing every row; one reset for the lot. The texts move into the cells
    // when the caller gives its list up.
    void setRows(QList<QStringList> rows);
    // The same from one list of texts, row by row and columnCount() to a row (a short last row is filled
    // with empty texts): no list per row to build and free.
    void setCellTexts(QStringList texts);
    int appendRow(const QStringList& texts);

    // A column whose texts come from `text(row)` when read rather than from its cells, until the rows are
    // replaced: a column of thousands of texts of which few are ever shown then costs nothing to fill. Any number
    // of columns may have one. Their cells keep their colours. Writing a text, adding a row or sorting first keeps
    // every sourced text in the cells; measuring reads through the source.
    void setColumnSource(int column, std::function<QString(int row)> text);
    QString text(int row, int column) const;
    void setText(int row, int column, const QString& text);

    const Cell* cell(int row, int column) const;
    Cell* editCell(int row, int column);
    // Every cell of a data row in the colours given (0: the grid's own).
    void setRowColours(int row, QRgb back, QRgb fore);
    const Cell& headerCell(int column) const { return m_header[column]; }
    void setHeaderText(int column, const QString& text);
    void setHeaderColours(int column, const QColor& back, const QColor& fore);
    bool isRowBold(int row) const { return m_bold[row]; }
    // A cell's hidden sort key; invalid: the cell sorts by its text.
    QVariant sortKey(int row, int column) const;
    void setSortKey(int row, int column, const QVariant& key);
    void setRowBold(int row, bool bold);
    void setBoldFont(const QFont& font) { m_boldFont = font; }
    Qt::Alignment alignment(int column) const;
    void setAlignment(int column, Qt::Alignment alignment);

    // Orders the rows by the keys where both cells of a comparison have one and by text otherwise; stable.
    void sortRows(int column, Qt::SortOrder order);

    // Tells the view that cell data changed, once for all edits until the event loop runs.
    void cellsEdited();

    // The test of whether a cell shows its text cut: such a cell gives its whole text as its tool tip. Asked only
    // when a tip is asked for.
    void setCutTest(std::function<bool(int row, int column)> isCut) { m_isCut = std::move(isCut); }

private:
    // Where a cell lies in m_cells.
    qsizetype at(int row, int column) const { return qsizetype(row) * m_columns + column; }
    void announceEdits();
    // Cells of `rows` rows with no text, colour, bold or key, their block's storage kept.
    void clearRows(int rows);
    // Writes every sourced text into its cell and drops the sources.
    void fillSources();

    int m_columns = 0;
    int m_rowCount = 0;
    QList<Cell> m_cells; // row by row, m_columns to a row: one block for the lot

    QList<bool> m_bold;
    QList<QList<QVariant>> m_keys; // per row; empty until a key is set
    QList<Cell> m_header;
    QList<Qt::Alignment> m_alignments;
    QFont m_boldFont;
    bool m_editsPending = false;
    QList<std::function<QString(int row)>> m_sources; // per column; empty or null where the cells hold the texts
    std::function<bool(int row, int column)> m_isCut;
};
