/*
 * Presents a GridModel through a table view in the windows' own row numbering, where row 0 is the
 * header and each data row is the model's row plus one. Most setters and getters translate that
 * number and pass to the model; HighlightDelegate hides the view's selection marks when the window
 * paints its own. Column fitting measures cell texts through cached font width tables and only
 * ever widens columns, within per-column maxima. Presses on the cells and on the header both come
 * out through mouseDown, and handleListGridKey turns the list keys into the window's callbacks.
 */
#include "toolkit/widgets/listgrid.h"

#include "toolkit/widgets/gridmodel.h"
#include "toolkit/widgets/textwidths.h"
#include "toolkit/widgets/twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <QtMath>

namespace {

// Pixels added to the font height to give every data row its fixed height.
constexpr int kRowPadding = 4;
const Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

QFont boldened(QFont font) {
    font.setBold(true);
    return font;
}

} // namespace

// Paints cells without the selection and focus marks while the window paints its own.
class HighlightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // Switched by setNativeHighlight; while false, initStyleOption clears the selected, focus and
    // hover states after the base has filled the option, so the style draws the cell as plain.
    bool native = true;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!native)
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    }
};

// The model gets a bold copy of the font for bold rows and a cut test that asks this view, since
// only the view knows column widths and row heights.
ListGrid::ListGrid(QWidget* parent)
    : QTableView(parent), m_model(new GridModel(this)), m_delegate(new HighlightDelegate(this)) {
    m_model->setBoldFont(boldened(font()));
    m_model->setCutTest([this](int tableRow, int column) { return isCellCut(tableRow, column); });
    setModel(m_model);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);

    QHeaderView* rowsHeader = verticalHeader();
    rowsHeader->hide();
    // Rows stay at one text line plus padding; with the minimum section size at 0 it cannot raise
    // that height.
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setMinimumSectionSize(0);
    rowsHeader->setDefaultSectionSize(fontMetrics().height() + kRowPadding);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(kDefaultAlignment);
    // Presses on the header reach the header's viewport, not this view's, so eventFilter watches
    // it to report them as row 0.
    header->viewport()->installEventFilter(this);

    // Model indexes count data rows from 0, so the signal carries the view's count, not the
    // window's.
    connect(this, &QAbstractItemView::doubleClicked, this,
            [this](const QModelIndex& index) { emit cellDoubleClicked(index.row(), index.column()); });
}

void ListGrid::setHeaders(const QStringList& texts) {
    // The count is set first, so the loop runs over exactly as many columns as there are texts.
    m_model->setColumnCount(int(texts.size()));
    for (int column = 0; column < columnCount(); ++column)
        m_model->setHeaderText(column, texts[column]);
}

void ListGrid::setColumnWidthTwips(int column, int width) {
    // Zero or less hides the column and leaves its pixel width as it was; a positive width is
    // turned from twips into pixels.
    setColumnHidden(column, width <= 0);
    if (width > 0)
        setColumnWidth(column, twips(width));
}

void ListGrid::setColumnMaxWidthTwips(int column, int width) {
    if (column < 0)
        return;
    // The list grows with zeros, so columns before `column` that were never set stay without a
    // limit; a width of 0 or less clears the limit.
    while (int(m_maxWidths.size()) <= column)
        m_maxWidths.append(0);
    m_maxWidths[column] = width > 0 ? twips(width) : 0;
}

int ListGrid::columnMaxWidth(int column) const {
    return column >= 0 && column < int(m_maxWidths.size()) ? m_maxWidths[column] : 0;
}

void ListGrid::fitColumnWidths() {
    // The font's character widths kept from fit to fit: each character and pair is measured once.
    TextWidths& plain = TextWidths::of(font());
    TextWidths& bold = TextWidths::of(boldened(font()));
    for (int column = 0; column < columnCount(); ++column)
        fitColumn(column, plain, bold);
}

void ListGrid::fitColumnWidth(int column) {
    // Takes both width tables for a single column; fitColumnWidths takes them once for every
    // column.
    fitColumn(column, TextWidths::of(font()), TextWidths::of(boldened(font())));
}

void ListGrid::fitColumn(int column, TextWidths& plain, TextWidths& bold) {
    if (column < 0 || column >= columnCount() || isColumnHidden(column))
        return;
    // The need is the larger of the header's size hint and the widest cell; header 80 and widest
    // cell 150 gives 150.
    int needed = qMax(horizontalHeader()->sectionSizeHint(column), widestCellWidth(column, plain, bold));
    // With a maximum, the need is capped at the larger of the maximum and the current width:
    // maximum 100, width 60, need 150 gives 100; width 120 gives 120, so a column already past its
    // maximum is never narrowed.
    if (const int most = columnMaxWidth(column))
        needed = qMin(needed, qMax(most, columnWidth(column)));
    // Only widens: a column at or above the need keeps its width.
    if (columnWidth(column) < needed)
        setColumnWidth(column, needed);
}

int ListGrid::widestCellWidth(int column, TextWidths& plain, TextWidths& bold) const {
    // Each row's text is measured with the bold table where the model marks the row bold, and with
    // the plain table otherwise.
    const qreal widest = widestText(rowCount(), [&](qsizetype row) {
        return MeasuredText{m_model->text(int(row), column), m_model->isRowBold(int(row)) ? &bold : &plain};
    });
    // No text to measure: the column needs nothing beyond its header.
    if (widest <= 0)
        return 0;
    // The style keeps a text margin on each side of the text, and the fit keeps as much again with the grid line,
    // as the item view's own size hint plus those margins did.
    const int margin = style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1;
    // With a metric of 2 the margin is 3, so text 80.3 pixels wide needs 81 + 12 + 1 = 94.
    return qCeil(widest) + 4 * margin + 1;
}

bool ListGrid::isCellCut(int tableRow, int column) const {
    const QModelIndex index = m_model->index(tableRow, column);
    // Hidden columns and cells outside the model are never reported cut.
    if (!index.isValid() || isColumnHidden(column))
        return false;
    // The cell's hint is its text's width and height with the text margins; the grid line takes a pixel of the
    // cell each way. A second line shows cut as much as a long one.
    const QSize needed = sizeHintForIndex(index);
    const int gridLine = showGrid() ? 1 : 0;
    // A hint of 90 in a 90-pixel column with the grid shown is cut, since only 89 pixels are left.
    return needed.width() > columnWidth(column) - gridLine || needed.height() > rowHeight(tableRow) - gridLine;
}

void ListGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
    m_model->setAlignment(column, alignment);
}

void ListGrid::setHeaderColours(const QColor& back, const QColor& fore) {
    for (int column = 0; column < columnCount(); ++column)
        setCellColours(0, column, back, fore);
}

void ListGrid::setHeaderBold(bool bold) {
    QFont font = horizontalHeader()->font();
    font.setBold(bold);
    horizontalHeader()->setFont(font);
}

int ListGrid::rows() const {
    // The header counts as a row, so rows() is one more than the model's row count.
    return m_model->rowCount() + 1;
}

int ListGrid::columnCount() const {
    return m_model->columnCount();
}

void ListGrid::setDataRows(int count) {
    m_model->setRowCount(count);
}

void ListGrid::setRowTexts(QList<QStringList> rows) {
    m_model->setRows(std::move(rows));
}

void ListGrid::setCellTexts(QStringList texts) {
    m_model->setCellTexts(std::move(texts));
}

void ListGrid::setColumnSource(int column, std::function<QString(int row)> text) {
    m_model->setColumnSource(column, std::move(text));
}

int ListGrid::addRow(const QStringList& texts) {
    // appendRow gives the model's row; one more is the window's number.
    return m_model->appendRow(texts) + 1;
}

QString ListGrid::text(int row, int column) const {
    // The column is checked before the header cell is asked for; other rows shift down by one to
    // the model's count.
    if (row == 0)
        return column >= 0 && column < columnCount() ? m_model->headerCell(column).text : QString();
    return m_model->text(row - 1, column);
}

void ListGrid::setText(int row, int column, const QString& text) {
    if (row == 0)
        m_model->setHeaderText(column, text);
    else
        m_model->setText(row - 1, column, text);
}

void ListGrid::setSortKey(int row, int column, const QVariant& key) {
    // The header row takes no sort key; row 0 and below are ignored.
    if (row > 0)
        m_model->setSortKey(row - 1, column, key);
}

void ListGrid::sortItems(int column, Qt::SortOrder order) {
    m_model->sortRows(column, order);
}

void ListGrid::setCellColours(int row, int column, const QColor& back, const QColor& fore) {
    if (row == 0) {
        m_model->setHeaderColours(column, back, fore);
    } else if (GridModel::Cell* c = m_model->editCell(row - 1, column)) {
        // Stored as RGBA values; a zero value reads back as the palette's colour in cellBackColour
        // and cellForeColour.
        c->back = back.rgba();
        c->fore = fore.rgba();
    }
}

void ListGrid::setRowColours(int row, const QColor& back, const QColor& fore) {
    if (row == 0) {
        setHeaderColours(back, fore);
        return;
    }
    m_model->setRowColours(row - 1, back.rgba(), fore.rgba());
}

void ListGrid::setRowBold(int row, bool bold) {
    if (row == 0)
        setHeaderBold(bold);
    else
        m_model->setRowBold(row - 1, bold);
}

QColor ListGrid::cellBackColour(int row, int column) const {
    // The header cell is used only for a column in range; otherwise the model is asked for row -
    // 1, which may give null.
    const GridModel::Cell* c = row == 0 && column >= 0 && column < columnCount() ? &m_model->headerCell(column)
                                                                                 : m_model->cell(row - 1, column);
    if (c && c->back)
        return QColor::fromRgba(c->back);
    // Unset or missing colours fall back to the palette: button colours for the header, base and
    // text for data cells.
    return palette().color(row == 0 ? QPalette::Button : QPalette::Base);
}

QColor ListGrid::cellForeColour(int row, int column) const {
    const GridModel::Cell* c = row == 0 && column >= 0 && column < columnCount() ? &m_model->headerCell(column)
                                                                                 : m_model->cell(row - 1, column);
    if (c && c->fore)
        return QColor::fromRgba(c->fore);
    return palette().color(row == 0 ? QPalette::ButtonText : QPalette::Text);
}

bool ListGrid::isCellBold(int row, int column) const {
    if (row == 0)
        return horizontalHeader()->font().bold();
    // A cell outside the model follows the grid's font alone; a data cell is bold when its row is
    // marked bold or the font is bold.
    if (!m_model->cell(row - 1, column))
        return font().bold();
    return m_model->isRowBold(row - 1) || font().bold();
}

void ListGrid::setNativeHighlight(bool on) {
    m_delegate->native = on;
    // Clearing first and turning selection off leave no selected row behind; the update repaints
    // every cell under the delegate's new state.
    clearSelection();
    setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    viewport()->update();
}

int ListGrid::topRow() const {
    if (rowCount() == 0)
        return 0;
    // rowAt(0) is the row at the viewport's top edge, -1 where none shows there, and then 0 is
    // returned.
    const int tableRow = rowAt(0);
    return tableRow < 0 ? 0 : tableRow + 1;
}

void ListGrid::setTopRow(int row) {
    // Only data rows 1 to rows() - 1; the header and out-of-range rows are ignored.
    if (row < 1 || row >= rows())
        return;
    updateGeometries(); // the scroll range follows rows added since the last layout
    // Scrolling per item makes the scroll value a visual row index, so setTopRow(5) maps model row
    // 4 through the header's visual order.
    verticalScrollBar()->setValue(verticalHeader()->visualIndex(row - 1));
}

void ListGrid::setVerticalScrollBarShown(bool shown) {
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int ListGrid::heightForRows(int dataRows) const {
    // Frame on both sides, the header's hint, then each data row at its fixed height; negative
    // counts give no rows. Frame 1, header 20, rows 17 and 10 rows: 2 + 20 + 170 = 192.
    return 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
           qMax(0, dataRows) * verticalHeader()->defaultSectionSize();
}

int ListGrid::widthForColumns() const {
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    // The scroll bar counts only when always shown; there is no horizontal one.
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width += verticalScrollBar()->sizeHint().width();
    return width;
}

int ListGrid::rowAtPoint(const QPoint& point) const {
    // The header is a child of this view, so its geometry is in the point's coordinates and a hit
    // there is row 0.
    if (horizontalHeader()->isVisible() && horizontalHeader()->geometry().contains(point))
        return 0;
    const QPoint inView = viewport()->mapFrom(this, point);
    // Points on the frame, the scroll bar or outside the viewport give -1.
    if (!viewport()->rect().contains(inView))
        return -1;
    const int tableRow = rowAt(inView.y());
    return tableRow < 0 ? -1 : tableRow + 1;
}

int ListGrid::currentRow() const {
    return currentIndex().row();
}

void ListGrid::setCurrentCell(int tableRow, int column) {
    setCurrentIndex(m_model->index(tableRow, column));
}

QModelIndex ListGrid::item(int tableRow, int column) const {
    return m_model->index(tableRow, column);
}

void ListGrid::mousePressEvent(QMouseEvent* event) {
    // Row and column are read in viewport coordinates before the base handler, and the signal
    // follows it, so listeners see the selection the press made.
    const QPoint inView = event->position().toPoint();
    const int tableRow = rowAt(inView.y());
    const int column = columnAt(inView.x());
    const Qt::MouseButton button = event->button();
    const QPoint global = event->globalPosition().toPoint();
    QTableView::mousePressEvent(event);
    emit mouseDown(button, tableRow < 0 ? -1 : tableRow + 1, column, global);
}

bool ListGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        // The column is the logical one under the point, -1 outside the columns; the event is not
        // consumed, so the header still handles it.
        emit mouseDown(press->button(), 0, horizontalHeader()->logicalIndexAt(press->position().toPoint()),
                       press->globalPosition().toPoint());
    }
    return QTableView::eventFilter(watched, event);
}

void ListGrid::changeEvent(QEvent* event) {
    QTableView::changeEvent(event);
    // Keeps the model's bold font in step with a new grid font, so bold rows follow the change.
    if (event->type() == QEvent::FontChange)
        m_model->setBoldFont(boldened(font()));
}

// Row 0 means no selection, so Down goes to 1 when lastRow is at least 1. From row 1 of 5, Down
// moves to 2 while Up does nothing but still reports the key handled.
bool handleListGridKey(int key, int selectedRow, int lastRow, const ListGridKeys& keys) {
    switch (key) {
    case Qt::Key_Down:
        if (selectedRow + 1 <= lastRow)
            keys.moveTo(selectedRow + 1);
        return true;
    case Qt::Key_Up:
        if (selectedRow >= 2)
            keys.moveTo(selectedRow - 1);
        return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        keys.open();
        return true;
    case Qt::Key_Delete:
        keys.remove();
        return true;
    default:
        return false;
    }
}
