/*
 * Builds the controls shared by settings windows with an Apply button: the OK/Cancel/Apply/Reset
 * row, a left-packed row helper, the start-up mode names and the upper Tables page. Each builder
 * creates its widgets under the parent it is given but returns its top layout unparented, so the
 * caller must put that layout into its own. The Tables part wires the name-order buttons and the
 * column list to the caller's changed callback, which is how a window learns to enable Apply.
 */
#include "admin/widgets/settingspanels.h"

#include "admin/widgets/columnlist.h"
#include "toolkit/widgets/controls.h"
#include "util/timeunits.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

ApplyButtons makeApplyButtons(QWidget* dialog, const char* applyName) {
    ApplyButtons buttons{};
    buttons.cmdOK = makeButton(dialog, "cmdOK", QStringLiteral("&OK"));
    buttons.cmdCancel = makeButton(dialog, "cmdCancel", QStringLiteral("&Cancel"));
    buttons.cmdApply = makeButton(dialog, applyName, QStringLiteral("&Apply"));
    buttons.cmdReset = makeButton(dialog, "cmdReset", QStringLiteral("&Reset"));
    // Created so callers can show it later; hidden by default.
    buttons.cmdReset->hide();
    buttons.cmdOK->setDefault(true);
    buttons.row = new QHBoxLayout;
    buttons.row->addStretch();
    for (QPushButton* button : {buttons.cmdOK, buttons.cmdCancel, buttons.cmdApply, buttons.cmdReset}) {
        // Only OK stays auto-default, so Enter presses OK even while another button in the row has
        // focus.
        if (button != buttons.cmdOK)
            button->setAutoDefault(false);
        buttons.row->addWidget(button);
    }
    return buttons;
}

QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets, int indent) {
    auto* row = new QHBoxLayout;
    if (indent > 0)
        row->addSpacing(indent);
    for (QWidget* widget : widgets)
        row->addWidget(widget);
    // The trailing stretch packs the widgets to the left instead of spreading them across the row.
    row->addStretch();
    return row;
}

const QStringList& startupModeNames() {
    static const QStringList names = {QStringLiteral("Minimized"), QStringLiteral("Normal"),
                                      QStringLiteral("Maximized")};
    return names;
}

QString startupModeText(qint32 mode) {
    const QStringList& names = startupModeNames();
    // Stored values don't match list positions: 0 is index 1 ("Normal"), 2 is index 2, and 1, 5 or
    // -1 all give index 0 ("Minimized").
    return mode == 0 ? names[1] : mode == 2 ? names[2] : names[0];
}

TablesTop makeTablesTop(QWidget* panel, const QString& prefix, QLineEdit* refreshNumber, QComboBox* refreshUnit,
                        const std::function<void()>& changed) {
    TablesTop top{};
    auto* names = new QGroupBox(QStringLiteral("Name Format"), panel);
    top.optLastFirst = new QRadioButton(QStringLiteral("Last, First"), names);
    top.optLastFirst->setObjectName(QStringLiteral("opt") + prefix + QStringLiteral("LastFirst"));
    top.optFirstLast = new QRadioButton(QStringLiteral("First Last"), names);
    top.optFirstLast->setObjectName(QStringLiteral("opt") + prefix + QStringLiteral("FirstLast"));
    auto* namesLayout = new QVBoxLayout(names);
    namesLayout->addWidget(top.optLastFirst);
    namesLayout->addWidget(top.optFirstLast);
    for (QRadioButton* option : {top.optLastFirst, top.optFirstLast})
        QObject::connect(option, &QRadioButton::toggled, panel, changed);

    auto* refresh = new QGroupBox(QStringLiteral("Table Refresh Rate"), panel);
    // The caller's number box and unit list move into this group, which now owns them.
    refreshNumber->setParent(refresh);
    refreshUnit->setParent(refresh);
    auto* refreshLayout = new QHBoxLayout(refresh);
    refreshLayout->addWidget(refreshNumber);
    refreshLayout->addWidget(refreshUnit, 1);

    auto* display = new QGroupBox(QStringLiteral("Table Display"), panel);
    auto* list = new QListWidget(display);
    list->setObjectName(QStringLiteral("lst") + prefix + QStringLiteral("DisplayFields"));
    QPushButton* up = makeButton(display, "cmdFieldUp", QStringLiteral("UP"));
    QPushButton* down = makeButton(display, "cmdFieldDown", QStringLiteral("DN"));
    // Renamed with the prefix, so two windows' buttons differ: cmdDUPFieldUp versus cmdFieldUp.
    up->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("FieldUp"));
    down->setObjectName(QStringLiteral("cmd") + prefix + QStringLiteral("FieldDown"));
    for (QPushButton* button : {up, down})
        button->setAutoDefault(false);
    top.columns = new ColumnList(list, up, down, changed);
    auto* moves = new QVBoxLayout;
    moves->addStretch();
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch();
    auto* displayLayout = new QHBoxLayout(display);
    displayLayout->addWidget(list, 1);
    displayLayout->addLayout(moves);

    auto* left = new QVBoxLayout;
    left->addWidget(names);
    left->addWidget(refresh);
    left->addStretch();
    // No parent: the caller must add this layout to the panel's layout.
    top.layout = new QHBoxLayout;
    top.layout->addLayout(left);
    top.layout->addWidget(display, 1);
    return top;
}
