/*
 * Keeps one status table layout in two forms: m_view as parsed, and a check-box row per column in
 * the list widget, which the user reorders and ticks. fill parses and lists the layout. build
 * copies m_view and writes the rows' order and check marks back into the copy. itemChanged and
 * move report the user's changes through m_changed. Every change made by code runs with the list's
 * signals blocked, so m_changed fires only for the user's own edits.
 */
#include "admin/widgets/columnlist.h"

#include "dictionary/fields.h"
#include "platform/boxes.h"

#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

// The order in which columns of one position are listed: by their default captions.
constexpr int kListOrder[] = {4, 2, 1, 6, 0, 3, 5};

Qt::CheckState checkOf(bool on) {
    return on ? Qt::Checked : Qt::Unchecked;
}

} // namespace

// Because the list is its parent, the object is deleted along with the list.
ColumnList::ColumnList(QListWidget* list, QPushButton* up, QPushButton* down, std::function<void()> changed)
    : QObject(list), m_list(list), m_changed(std::move(changed)) {
    connect(list, &QListWidget::itemChanged, this, &ColumnList::itemChanged);
    connect(up, &QPushButton::clicked, this, [this] { move(-1); });
    connect(down, &QPushButton::clicked, this, [this] { move(1); });
}

void ColumnList::fill(const QString& strTableView) {
    // itemChanged shows its refusal box only while the list is enabled.
    m_list->setEnabled(false);
    fillOnce(strTableView);
    // Fewer than seven rows means some column's position lies outside 1 to 7. In that case I2's
    // default is listed instead, or getDefaultTableView when I2 has no default.
    if (m_list->count() != 7)
        fillOnce(fieldI2.varDefaultValue.toText().value_or(getDefaultTableView()));
    m_list->setEnabled(true);
}

void ColumnList::fillOnce(const QString& strTableView) {
    const QSignalBlocker blocker(m_list);
    m_view = parseTableView(strTableView);
    m_list->clear();
    // Columns sharing a position are listed in kListOrder's order.
    for (int position = 1; position <= 7; ++position)
        for (const int slot : kListOrder) {
            const TableViewColumn& column = m_view.columns[size_t(slot)];
            if (column.lngPosition != position)
                continue;
            auto* item = new QListWidgetItem(column.strCaption, m_list);
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
            item->setCheckState(checkOf(column.bolVisible));
        }
}

QString ColumnList::build() const {
    TableView view = m_view;
    // Rows are matched to columns by caption, so captions must differ. The row index plus one
    // becomes the position: row 0 gives position 1.
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem* item = m_list->item(row);
        for (TableViewColumn& column : view.columns)
            if (column.strCaption == item->text()) {
                column.lngPosition = row + 1;
                column.bolVisible = item->checkState() == Qt::Checked;
                break;
            }
    }
    return buildTableView(view);
}

TableViewColumn* ColumnList::columnOf(const QString& caption) {
    for (TableViewColumn& column : m_view.columns)
        if (column.strCaption == caption)
            return &column;
    return nullptr;
}

void ColumnList::itemChanged(QListWidgetItem* item) {
    const TableViewColumn* column = columnOf(item->text());
    if (!column)
        return;
    if (column->bolChangeable) {
        m_changed();
        return;
    }
    if (m_list->isEnabled())
        msgBox(QStringLiteral("The field, '") + column->strCaption + QStringLiteral("' cannot be changed."));
    // An unchangeable column gets its check mark from m_view back; blocking the signals keeps the
    // restore from calling this slot again.
    const QSignalBlocker blocker(m_list);
    item->setCheckState(checkOf(column->bolVisible));
}

void ColumnList::move(int step) {
    const int row = m_list->currentRow();
    if (row < 0 || !m_list->currentItem()->isSelected()) {
        msgBox(QStringLiteral("Please select a field to move."), BoxButtons::OK, BoxIcon::Exclamation);
        return;
    }
    const int target = row + step;
    // Up on the first row or down on the last does nothing and reports no change.
    if (target < 0 || target >= m_list->count())
        return;
    {
        // The row keeps its check mark; putting it back is no change of it.
        const QSignalBlocker blocker(m_list);
        QListWidgetItem* item = m_list->takeItem(row);
        m_list->insertItem(target, item);
        m_list->setCurrentRow(target);
    }
    m_changed();
}
