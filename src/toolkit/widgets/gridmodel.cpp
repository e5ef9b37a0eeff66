/*
 * Keeps a grid's cells in one row-major list and serves them to views through roles. A column's
 * texts may come from a per-column source until the rows are replaced, or until an operation that
 * writes, adds or moves texts copies them into the cells through fillSources. Whole-grid rebuilds
 * run clearRows inside a model reset. Appending a row and changing the column count send insert or
 * remove notices, and sorting moves persistent indexes with their rows. Edits of cell data set a
 * pending flag and queue one announceEdits call, which emits a single dataChanged over the whole
 * grid.
 */
#include "toolkit/widgets/gridmodel.h"

#include "toolkit/widgets/controls.h"

#include <QBrush>
#include <algorithm>
#include <numeric>
#include <utility>

namespace {

const Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// A QRgb of 0 stands for the grid's own colour and gives no brush. Opaque black is 0xFF000000, so
// it still gets one.
QVariant brushOf(QRgb colour) {
    return colour ? QVariant(QBrush(QColor::fromRgba(colour))) : QVariant();
}

} // namespace

GridModel::GridModel(QObject* parent) : QAbstractTableModel(parent) {}

int GridModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_rowCount;
}

int GridModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : m_columns;
}

QVariant GridModel::data(const QModelIndex& index, int role) const {
    // cell() gives null for any index outside the grid, an invalid one included (row -1), so the
    // roles below can index m_bold and m_keys by row.
    const Cell* c = cell(index.row(), index.column());
    if (!c)
        return {};
    switch (role) {
    case Qt::DisplayRole:
        // Display goes through text(), so a sourced column shows its source's text rather than the
        // cell's stored one.
        return text(index.row(), index.column());
    case Qt::BackgroundRole:
        return brushOf(c->back);
    case Qt::ForegroundRole:
        return brushOf(c->fore);
    case Qt::FontRole:
        return m_bold[index.row()] ? QVariant(m_boldFont) : QVariant();
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(index.column()));
    case SortKeyRole:
        return sortKey(index.row(), index.column());
    case Qt::ToolTipRole:
        // The cut test runs only here, when a view asks for a tip. A cell that is not cut, or a
        // grid with no test, gives no tip.
        return m_isCut && m_isCut(index.row(), index.column()) ? QVariant(plainTip(text(index.row(), index.column())))
                                                               : QVariant();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header row is kept; vertical sections and out-of-range columns get no
    // data.
    if (orientation != Qt::Horizontal || section < 0 || section >= m_columns)
        return {};
    const Cell& c = m_header[section];
    switch (role) {
    case Qt::DisplayRole:
        return c.text;
    case Qt::BackgroundRole:
        return brushOf(c.back);
    case Qt::ForegroundRole:
        return brushOf(c.fore);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignment(section));
    default:
        return {};
    }
}

void GridModel::setColumnCount(int count) {
    count = qMax(0, count);
    if (count == m_columns)
        return;
    // Sources are laid out by the old column count, so their texts go into the cells before the
    // block is rebuilt.
    fillSources();
    const bool grows = count > m_columns;
    if (grows)
        beginInsertColumns({}, m_columns, count - 1);
    else
        beginRemoveColumns({}, count, m_columns - 1);
    // Each row keeps its first min(old, new) cells in a block of the new width. With 3 columns
    // becoming 2, cell (1,0) moves from index 3 to index 2.
    QList<Cell> cells(qsizetype(m_rowCount) * count);
    for (int row = 0; row < m_rowCount; ++row)
        for (int column = 0; column < qMin(m_columns, count); ++column)
            cells[qsizetype(row) * count + column] = std::move(m_cells[at(row, column)]);
    m_cells = std::move(cells);
    m_columns = count;
    m_header.resize(count);
    // Keys and alignments beyond the new width are cut. Shorter lists stay as they are, since
    // sortKey and alignment treat missing entries as no key and the default.
    for (QList<QVariant>& keys : m_keys)
        if (int(keys.size()) > count)
            keys.resize(count);
    if (m_alignments.size() > count)
        m_alignments.resize(count);
    if (grows)
        endInsertColumns();
    else
        endRemoveColumns();
}

void GridModel::setRowCount(int count) {
    // Replaces every row with empty ones in one reset; the columns and header are kept.
    beginResetModel();
    clearRows(qMax(0, count));
    endResetModel();
}

// Callers wrap this in a model reset. It leaves every row's bold flag false and its key list
// empty.
void GridModel::clearRows(int rows) {
    m_sources.clear();
    // Refilled in place: a list rebuilt over and over keeps its storage.
    m_cells.clear();
    m_rowCount = rows;
    m_cells.resize(qsizetype(m_rowCount) * m_columns);
    m_bold = QList<bool>(m_rowCount, false);
    m_keys = QList<QList<QVariant>>(m_rowCount);
}

void GridModel::setRows(QList<QStringList> rows) {
    beginResetModel();
    clearRows(int(rows.size()));
    for (int row = 0; row < m_rowCount; ++row) {
        QStringList& texts = rows[row];
        // Texts beyond the column count are dropped and missing ones stay empty. Each text moves
        // out of the list the caller gave up.
        for (int column = 0; column < qMin(int(texts.size()), m_columns); ++column)
            m_cells[at(row, column)].text = std::move(texts[column]);
    }
    endResetModel();
}

void GridModel::setCellTexts(QStringList texts) {
    beginResetModel();
    // The row count rounds up: 7 texts on 3 columns make 3 rows, the last holding one text and two
    // empty cells. With no columns nothing is kept.
    clearRows(m_columns > 0 ? int((texts.size() + m_columns - 1) / m_columns) : 0);
    for (qsizetype i = 0; i < qMin(texts.size(), m_cells.size()); ++i)
        m_cells[i].text = std::move(texts[i]);
    endResetModel();
}

int GridModel::appendRow(const QStringList& texts) {
    // Appending drops every column source after writing its texts into the existing rows, so the
    // new row's cells hold only the texts given.
    fillSources();
    const int added = m_rowCount;
    beginInsertRows({}, added, added);
    // The block grows by one row's width at its end; the row-major layout keeps every existing
    // cell's index.
    m_cells.resize(m_cells.size() + m_columns);
    ++m_rowCount;
    for (int column = 0; column < qMin(int(texts.size()), m_columns); ++column)
        m_cells[at(added, column)].text = texts[column];
    m_bold.append(false);
    m_keys.append(QList<QVariant>());
    endInsertRows();
    return added;
}

void GridModel::setColumnSource(int column, std::function<QString(int row)> text) {
    // A null function or a column out of range is ignored. The source list is sized to the columns
    // only when a source is set, and the queued notice makes views read the column again.
    if (column < 0 || column >= m_columns || !text)
        return;
    m_sources.resize(m_columns);
    m_sources[column] = std::move(text);
    cellsEdited();
}

void GridModel::fillSources() {
    // std::exchange empties m_sources before the loop, so text() reads the cells once this
    // returns.
    const auto sources = std::exchange(m_sources, {});
    for (int column = 0; column < int(sources.size()); ++column)
        if (sources[column])
            for (int row = 0; row < m_rowCount; ++row)
                m_cells[at(row, column)].text = sources[column](row);
}

QString GridModel::text(int row, int column) const {
    const Cell* c = cell(row, column);
    if (!c)
        return QString();
    // A column past the end of m_sources, or one with a null entry, reads its stored text.
    return column < int(m_sources.size()) && m_sources[column] ? m_sources[column](row) : c->text;
}

void GridModel::setText(int row, int column, const QString& text) {
    if (!cell(row, column))
        return;
    // Filling first keeps the new text; a source left on the column would hide it.
    fillSources();
    editCell(row, column)->text = text;
}

const GridModel::Cell* GridModel::cell(int row, int column) const {
    if (row < 0 || row >= m_rowCount || column < 0 || column >= m_columns)
        return nullptr;
    return &m_cells[at(row, column)];
}

GridModel::Cell* GridModel::editCell(int row, int column) {
    // Hands out a writable cell and queues the edit notice, since the caller's change cannot be
    // seen here. Out of range, the result is null and nothing is queued.
    if (!cell(row, column))
        return nullptr;
    cellsEdited();
    return &m_cells[at(row, column)];
}

void GridModel::setRowColours(int row, QRgb back, QRgb fore) {
    if (row < 0 || row >= m_rowCount)
        return;
    // Windows colour every row of thousands on each rebuild: one pass over the row's cells.
    for (int column = 0; column < m_columns; ++column) {
        Cell& c = m_cells[at(row, column)];
        c.back = back;
        c.fore = fore;
    }
    cellsEdited();
}

void GridModel::setHeaderText(int column, const QString& text) {
    // An unchanged text emits nothing.
    if (column < 0 || column >= m_columns || m_header[column].text == text)
        return;
    m_header[column].text = text;
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setHeaderColours(int column, const QColor& back, const QColor& fore) {
    if (column < 0 || column >= m_columns)
        return;
    m_header[column].back = back.rgba();
    m_header[column].fore = fore.rgba();
    emit headerDataChanged(Qt::Horizontal, column, column);
}

void GridModel::setRowBold(int row, bool bold) {
    // An unchanged flag returns without queueing a notice.
    if (row < 0 || row >= m_rowCount || m_bold[row] == bold)
        return;
    m_bold[row] = bold;
    cellsEdited();
}

QVariant GridModel::sortKey(int row, int column) const {
    // The row is not checked here, so callers pass one in range. A row with no keys has an empty
    // list, so each of its columns gives an invalid key and sorts by text.
    const QList<QVariant>& keys = m_keys[row];
    return column < int(keys.size()) ? keys[column] : QVariant();
}

void GridModel::setSortKey(int row, int column, const QVariant& key) {
    if (!cell(row, column))
        return;
    QList<QVariant>& keys = m_keys[row];
    // The row's list grows to the full width at its first key, so later keys in that row need no
    // resize.
    if (int(keys.size()) <= column)
        keys.resize(m_columns);
    keys[column] = key;
}

Qt::Alignment GridModel::alignment(int column) const {
    // Columns never aligned get left, vertically centred text.
    return column < int(m_alignments.size()) ? m_alignments[column] : kDefaultAlignment;
}

void GridModel::setAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= m_columns)
        return;
    // The list is padded with the default up to the column, so columns before it keep left
    // alignment.
    while (int(m_alignments.size()) <= column)
        m_alignments.append(kDefaultAlignment);
    m_alignments[column] = alignment;
    // Both the header and the cells show the alignment, so both are told.
    emit headerDataChanged(Qt::Horizontal, column, column);
    cellsEdited();
}

void GridModel::sortRows(int column, Qt::SortOrder order) {
    if (column < 0 || column >= m_columns)
        return;
    // Sorting compares stored texts and moves cells, so sourced texts are first written into the
    // cells.
    fillSources();
    const auto less = [&](int a, int b) {
        const QVariant firstKey = sortKey(a, column);
        const QVariant secondKey = sortKey(b, column);
        // Keys compare only when both rows have one. Otherwise the texts compare with QString's
        // operator<, by UTF-16 code units.
        if (firstKey.isValid() && secondKey.isValid())
            return QVariant::compare(firstKey, secondKey) == QPartialOrdering::Less;
        return m_cells[at(a, column)].text < m_cells[at(b, column)].text;
    };
    QList<int> sorted(m_rowCount);
    std::iota(sorted.begin(), sorted.end(), 0);
    // Descending swaps the arguments rather than reversing the ascending result, so equal rows
    // keep their present order either way.
    if (order == Qt::AscendingOrder)
        std::stable_sort(sorted.begin(), sorted.end(), less);
    else
        std::stable_sort(sorted.begin(), sorted.end(), [&](int a, int b) { return less(b, a); });
    // Views hear of the change before any row moves, so they can save their persistent indexes.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    QList<Cell> cells;
    QList<bool> bold;
    QList<QList<QVariant>> keys;
    QList<int> newPlace(m_rowCount);
    cells.reserve(m_cells.size());
    bold.reserve(m_rowCount);
    keys.reserve(m_rowCount);
    for (int from : sorted) {
        // newPlace maps each old row to its new one: with sorted = {2, 0, 1}, old row 2 goes to 0,
        // row 0 to 1 and row 1 to 2.
        newPlace[from] = int(bold.size());
        for (int column = 0; column < m_columns; ++column)
            cells.append(std::move(m_cells[at(from, column)]));
        bold.append(m_bold[from]);
        keys.append(std::move(m_keys[from]));
    }
    m_cells = std::move(cells);
    m_bold = std::move(bold);
    m_keys = std::move(keys);
    // The current cell and the selection follow their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    for (const QModelIndex& at : before)
        after.append(index(newPlace[at.row()], at.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::cellsEdited() {
    // Only the first edit before the event loop runs queues a call; later ones find the flag set.
    if (m_editsPending)
        return;
    m_editsPending = true;
    QMetaObject::invokeMethod(this, &GridModel::announceEdits, Qt::QueuedConnection);
}

void GridModel::announceEdits() {
    // The flag clears first, so edits made by handlers of dataChanged queue a new notice.
    m_editsPending = false;
    // With no rows or no columns there is no cell range to name, so nothing is emitted.
    if (m_rowCount > 0 && m_columns > 0)
        emit dataChanged(index(0, 0), index(m_rowCount - 1, m_columns - 1));
}
