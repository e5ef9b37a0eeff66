#include "toolkit/widgets/listgrid.h"

#include "toolkit/widgets/twips.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>

namespace {

constexpr int kSortKeyRole = Qt::UserRole + 1;
constexpr int kRowPadding = 4;
const Qt::Alignment kDefaultAlignment = Qt::AlignLeft | Qt::AlignVCenter;

// A cell that sorts by its hidden key when both cells compared have one.
class GridItem : public QTableWidgetItem {
public:
    GridItem() = default;
    QTableWidgetItem* clone() const override { return new GridItem(*this); }
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(kSortKeyRole);
        const QVariant theirs = other.data(kSortKeyRole);
        if (mine.isValid() && theirs.isValid())
            return QVariant::compare(mine, theirs) == QPartialOrdering::Less;
        return QTableWidgetItem::operator<(other);
    }
};

} // namespace

// Paints cells without the selection and focus marks while the window paints its own.
class HighlightDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool native = true;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override {
        QStyledItemDelegate::initStyleOption(option, index);
        if (!native)
            option->state &= ~(QStyle::State_Selected | QStyle::State_HasFocus | QStyle::State_MouseOver);
    }
};

ListGrid::ListGrid(QWidget* parent) : QTableWidget(parent), m_delegate(new HighlightDelegate(this)) {
    setItemPrototype(new GridItem);
    setItemDelegate(m_delegate);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);

    QHeaderView* rowsHeader = verticalHeader();
    rowsHeader->hide();
    rowsHeader->setSectionResizeMode(QHeaderView::Fixed);
    rowsHeader->setMinimumSectionSize(0);
    rowsHeader->setDefaultSectionSize(fontMetrics().height() + kRowPadding);

    QHeaderView* header = horizontalHeader();
    header->setSectionsClickable(false);
    header->setHighlightSections(false);
    header->setStretchLastSection(false);
    header->setDefaultAlignment(kDefaultAlignment);
    header->viewport()->installEventFilter(this);
}

void ListGrid::setHeaders(const QStringList& texts) {
    setColumnCount(int(texts.size()));
    for (int column = 0; column < columnCount(); ++column)
        headerCell(column)->setText(texts[column]);
    for (int row = 0; row < rowCount(); ++row)
        fillRow(row);
}

void ListGrid::setColumnWidthTwips(int column, int width) {
    setColumnHidden(column, width <= 0);
    if (width > 0)
        setColumnWidth(column, twips(width));
}

void ListGrid::fitColumnWidths() {
    QHeaderView* header = horizontalHeader();
    for (int column = 0; column < columnCount(); ++column) {
        if (isColumnHidden(column))
            continue;
        int needed = header->sectionSizeHint(column);
        // A cell's hint leaves out the text margins the style paints and the grid line.
        const int margins = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) + 1;
        for (int row = 0; row < rowCount(); ++row)
            needed = qMax(needed, sizeHintForIndex(model()->index(row, column)).width() + margins);
        if (columnWidth(column) < needed)
            setColumnWidth(column, needed);
    }
}

void ListGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
    if (column < 0 || column >= columnCount())
        return;
    while (m_alignments.size() <= column)
        m_alignments.append(kDefaultAlignment);
    m_alignments[column] = alignment;
    headerCell(column)->setTextAlignment(alignment);
    for (int row = 0; row < rowCount(); ++row)
        if (QTableWidgetItem* it = item(row, column))
            it->setTextAlignment(alignment);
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

void ListGrid::setDataRows(int count) {
    setRowCount(0);
    setRowCount(qMax(0, count));
    for (int row = 0; row < rowCount(); ++row)
        fillRow(row);
}

int ListGrid::addRow(const QStringList& texts) {
    const int tableRow = rowCount();
    insertRow(tableRow);
    fillRow(tableRow);
    for (int column = 0; column < qMin(int(texts.size()), columnCount()); ++column)
        item(tableRow, column)->setText(texts[column]);
    return tableRow + 1;
}

QString ListGrid::text(int row, int column) const {
    const QTableWidgetItem* it = cell(row, column);
    return it ? it->text() : QString();
}

void ListGrid::setText(int row, int column, const QString& text) {
    if (QTableWidgetItem* it = editableCell(row, column))
        it->setText(text);
}

void ListGrid::setSortKey(int row, int column, const QVariant& key) {
    if (row > 0)
        if (QTableWidgetItem* it = cell(row, column))
            it->setData(kSortKeyRole, key);
}

void ListGrid::setCellColours(int row, int column, const QColor& back, const QColor& fore) {
    if (QTableWidgetItem* it = editableCell(row, column)) {
        it->setBackground(back);
        it->setForeground(fore);
    }
}

void ListGrid::setRowColours(int row, const QColor& back, const QColor& fore) {
    for (int column = 0; column < columnCount(); ++column)
        setCellColours(row, column, back, fore);
}

void ListGrid::setRowBold(int row, bool bold) {
    if (row == 0) {
        setHeaderBold(bold);
        return;
    }
    QFont bolded = font();
    bolded.setBold(bold);
    for (QTableWidgetItem* it : rowCells(row))
        it->setFont(bolded);
}

QColor ListGrid::cellBackColour(int row, int column) const {
    const QTableWidgetItem* it = cell(row, column);
    if (it && it->background().style() != Qt::NoBrush)
        return it->background().color();
    return palette().color(row == 0 ? QPalette::Button : QPalette::Base);
}

QColor ListGrid::cellForeColour(int row, int column) const {
    const QTableWidgetItem* it = cell(row, column);
    if (it && it->foreground().style() != Qt::NoBrush)
        return it->foreground().color();
    return palette().color(row == 0 ? QPalette::ButtonText : QPalette::Text);
}

bool ListGrid::isCellBold(int row, int column) const {
    if (row == 0)
        return horizontalHeader()->font().bold();
    const QTableWidgetItem* it = cell(row, column);
    return it && it->data(Qt::FontRole).isValid() ? it->font().bold() : font().bold();
}

void ListGrid::setNativeHighlight(bool on) {
    m_delegate->native = on;
    clearSelection();
    setSelectionMode(on ? QAbstractItemView::SingleSelection : QAbstractItemView::NoSelection);
    viewport()->update();
}

int ListGrid::topRow() const {
    if (rowCount() == 0)
        return 0;
    const int tableRow = rowAt(0);
    return tableRow < 0 ? 0 : tableRow + 1;
}

void ListGrid::setTopRow(int row) {
    if (row < 1 || row >= rows())
        return;
    updateGeometries(); // the scroll range follows rows added since the last layout
    verticalScrollBar()->setValue(verticalHeader()->visualIndex(row - 1));
}

void ListGrid::setVerticalScrollBarShown(bool shown) {
    setVerticalScrollBarPolicy(shown ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int ListGrid::heightForRows(int dataRows) const {
    return 2 * frameWidth() + horizontalHeader()->sizeHint().height() +
           qMax(0, dataRows) * verticalHeader()->defaultSectionSize();
}

int ListGrid::widthForColumns() const {
    int width = 2 * frameWidth();
    for (int column = 0; column < columnCount(); ++column)
        if (!isColumnHidden(column))
            width += columnWidth(column);
    if (verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOn)
        width += verticalScrollBar()->sizeHint().width();
    return width;
}

int ListGrid::rowAtPoint(const QPoint& point) const {
    if (horizontalHeader()->isVisible() && horizontalHeader()->geometry().contains(point))
        return 0;
    const QPoint inView = viewport()->mapFrom(this, point);
    if (!viewport()->rect().contains(inView))
        return -1;
    const int tableRow = rowAt(inView.y());
    return tableRow < 0 ? -1 : tableRow + 1;
}

void ListGrid::mousePressEvent(QMouseEvent* event) {
    const QPoint inView = event->position().toPoint();
    const int tableRow = rowAt(inView.y());
    const int column = columnAt(inView.x());
    const Qt::MouseButton button = event->button();
    const QPoint global = event->globalPosition().toPoint();
    QTableWidget::mousePressEvent(event);
    emit mouseDown(button, tableRow < 0 ? -1 : tableRow + 1, column, global);
}

bool ListGrid::eventFilter(QObject* watched, QEvent* event) {
    if (watched == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        emit mouseDown(press->button(), 0, horizontalHeader()->logicalIndexAt(press->position().toPoint()),
                       press->globalPosition().toPoint());
    }
    return QTableWidget::eventFilter(watched, event);
}

QTableWidgetItem* ListGrid::cell(int row, int column) const {
    if (column < 0 || column >= columnCount() || row < 0 || row >= rows())
        return nullptr;
    return row == 0 ? horizontalHeaderItem(column) : item(row - 1, column);
}

QTableWidgetItem* ListGrid::editableCell(int row, int column) {
    if (row == 0 && column >= 0 && column < columnCount())
        return headerCell(column);
    return cell(row, column);
}

QTableWidgetItem* ListGrid::headerCell(int column) {
    if (!horizontalHeaderItem(column)) {
        auto* it = new GridItem;
        it->setTextAlignment(alignmentOf(column));
        setHorizontalHeaderItem(column, it);
    }
    return horizontalHeaderItem(column);
}

QList<QTableWidgetItem*> ListGrid::rowCells(int row) const {
    QList<QTableWidgetItem*> cells;
    for (int column = 0; column < columnCount(); ++column)
        if (QTableWidgetItem* it = cell(row, column))
            cells.append(it);
    return cells;
}

void ListGrid::fillRow(int tableRow) {
    for (int column = 0; column < columnCount(); ++column)
        if (!item(tableRow, column)) {
            auto* it = new GridItem;
            it->setTextAlignment(alignmentOf(column));
            setItem(tableRow, column, it);
        }
}

Qt::Alignment ListGrid::alignmentOf(int column) const {
    return column < m_alignments.size() ? m_alignments[column] : kDefaultAlignment;
}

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
