#include "support/textfit.h"

#include "toolkit/widgets/listgrid.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOption>
#include <QTableView>
#include <optional>

namespace {

struct Need {
    QString text;
    QSize size; // what the text needs
    QRect room; // where the widget shows it, in the widget's own coordinates
};

// The part of a widget's rectangle that the widgets it lies in do not cut off, in its own coordinates.
QRect unclipped(const QWidget* widget, const QRect& rect) {
    QRect shown = rect;
    QPoint origin;
    for (const QWidget* w = widget; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        origin += w->pos();
        shown = shown.intersected(w->parentWidget()->rect().translated(-origin));
    }
    return shown;
}

QSize mnemonicTextSize(const QWidget* widget, const QString& text) {
    return widget->fontMetrics().size(Qt::TextShowMnemonic, text);
}

std::optional<Need> labelNeed(const QLabel* label) {
    if (label->text().isEmpty())
        return std::nullopt;
    const QSize least = label->minimumSizeHint();
    const int height = label->wordWrap() ? label->heightForWidth(label->width()) : least.height();
    return Need{label->text(), QSize(least.width(), height), label->rect()};
}

// Push buttons, check boxes and radio buttons: the text (and icon) in the style's contents rectangle.
std::optional<Need> buttonNeed(const QAbstractButton* button, QStyle::SubElement contents) {
    if (button->text().isEmpty())
        return std::nullopt;
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = button->text();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    if (const auto* push = qobject_cast<const QPushButton*>(button))
        if (push->autoDefault() || push->isDefault())
            option.features |= QStyleOptionButton::AutoDefaultButton;
    QSize size = mnemonicTextSize(button, button->text());
    if (!button->icon().isNull())
        size = QSize(size.width() + button->iconSize().width() + 4, qMax(size.height(), button->iconSize().height()));
    return Need{button->text(), size, button->style()->subElementRect(contents, &option, button)};
}

std::optional<Need> groupBoxNeed(const QGroupBox* box) {
    if (box->title().isEmpty())
        return std::nullopt;
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    if (box->isFlat())
        option.features |= QStyleOptionFrame::Flat;
    const QRect label = box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
    return Need{box->title(), mnemonicTextSize(box, box->title()), label.intersected(box->rect())};
}

// The text of a spin box's field (a date box): it is shown whole, never scrolled, so all of it must fit between
// the margins the line edit keeps on each side (and its cursor).
std::optional<Need> spinBoxFieldNeed(const QLineEdit* field) {
    if (field->text().isEmpty() || !qobject_cast<const QAbstractSpinBox*>(field->parentWidget()))
        return std::nullopt;
    constexpr int kSideMargin = 2;
    QStyleOptionFrame option;
    option.initFrom(field);
    option.lineWidth =
        field->hasFrame() ? field->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, field) : 0;
    const QRect contents = field->style()
                               ->subElementRect(QStyle::SE_LineEditContents, &option, field)
                               .marginsRemoved(field->textMargins());
    const QSize needed(field->fontMetrics().horizontalAdvance(field->text()) + 2 * kSideMargin + 1, 0);
    return Need{field->text(), needed, contents};
}

std::optional<Need> needOf(const QWidget* widget) {
    if (const auto* field = qobject_cast<const QLineEdit*>(widget))
        return spinBoxFieldNeed(field);
    if (const auto* label = qobject_cast<const QLabel*>(widget))
        return labelNeed(label);
    if (const auto* box = qobject_cast<const QCheckBox*>(widget))
        return buttonNeed(box, QStyle::SE_CheckBoxContents);
    if (const auto* radio = qobject_cast<const QRadioButton*>(widget))
        return buttonNeed(radio, QStyle::SE_RadioButtonContents);
    if (const auto* push = qobject_cast<const QPushButton*>(widget))
        return buttonNeed(push, QStyle::SE_PushButtonContents);
    if (const auto* group = qobject_cast<const QGroupBox*>(widget))
        return groupBoxNeed(group);
    return std::nullopt;
}

QString sizeText(const QSize& size) {
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

// A grid column that may not grow past its most width shows longer texts cut, as it should, once it is that wide.
bool cutsByDesign(const QTableView* table, int column) {
    const auto* grid = qobject_cast<const ListGrid*>(table);
    const int most = grid ? grid->columnMaxWidth(column) : 0;
    return most > 0 && table->columnWidth(column) >= most;
}

// The cells of a table whose text its column shows cut: the cell's hint holds the text and the margins the style
// paints around it, and a shown grid takes one more line.
QStringList cutCells(const QTableView* table) {
    QStringList cut;
    const QAbstractItemModel* model = table->model();
    if (!model)
        return cut;
    const int gridLine = table->showGrid() ? 1 : 0;
    for (int column = 0; column < model->columnCount(); ++column) {
        if (table->isColumnHidden(column) || table->columnWidth(column) == 0 || cutsByDesign(table, column))
            continue;
        for (int row = 0; row < model->rowCount(); ++row) {
            const QModelIndex index = model->index(row, column);
            const QString text = index.data().toString();
            if (text.isEmpty())
                continue;
            const int needed = table->sizeHintForIndex(index).width() + gridLine;
            if (needed > table->columnWidth(column))
                cut << QStringLiteral("%1 %2 cell (%3, %4) \"%5\" needs %6, shows %7")
                           .arg(QString::fromLatin1(table->metaObject()->className()), table->objectName())
                           .arg(row)
                           .arg(column)
                           .arg(text)
                           .arg(needed)
                           .arg(table->columnWidth(column));
        }
    }
    return cut;
}

} // namespace

testing::AssertionResult textsFit(const QWidget* window) {
    if (!window || !window->isVisible())
        return testing::AssertionFailure() << "the window is not shown";
    QStringList cut;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible())
            continue;
        if (const auto* table = qobject_cast<const QTableView*>(widget))
            cut << cutCells(table);
        const std::optional<Need> need = needOf(widget);
        if (!need)
            continue;
        const QSize room = unclipped(widget, need->room).size();
        if (room.width() < need->size.width() || room.height() < need->size.height())
            cut << QStringLiteral("%1 %2 \"%3\" needs %4, shows %5")
                       .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName(), need->text,
                            sizeText(need->size), sizeText(room.expandedTo(QSize(0, 0))));
    }
    if (cut.isEmpty())
        return testing::AssertionSuccess();
    return testing::AssertionFailure() << window->objectName().toStdString() << " cuts texts:\n"
                                       << cut.join('\n').toStdString();
}
