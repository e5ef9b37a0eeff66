#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>

class ColumnList;
class QComboBox;
class QGroupBox;
class QHBoxLayout;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QWidget;

// Pieces that the settings windows with an Apply button (the default user profile editor and the preferences)
// share. Control names take the window's prefix ("DUP" or none) after their type: optDUPLastFirst, optLastFirst.

// "&OK" (default), "&Cancel", the Apply button and the hidden "&Reset", right-aligned in one row.
struct ApplyButtons {
    QPushButton* cmdOK;
    QPushButton* cmdCancel;
    QPushButton* cmdApply;
    QPushButton* cmdReset;
    QHBoxLayout* row;
};
ApplyButtons makeApplyButtons(QWidget* dialog, const char* applyName);

// The widgets side by side, after an indent, with the rest of the line left empty.
QHBoxLayout* rowOf(std::initializer_list<QWidget*> widgets, int indent = 0);

// "Minimized", "Normal", "Maximized", in the lists' order.
const QStringList& startupModeNames();
// The list entry of a stored start-up mode: 0 "Normal", 2 "Maximized", anything else "Minimized".
QString startupModeText(qint32 mode);

// The upper part of the Tables page: the name order, the refresh rate (the window's number box and unit list
// put in) and the column list with "UP" and "DN".
struct TablesTop {
    QRadioButton* optLastFirst;
    QRadioButton* optFirstLast;
    ColumnList* columns;
    QHBoxLayout* layout;
};
TablesTop makeTablesTop(QWidget* panel, const QString& prefix, QLineEdit* refreshNumber, QComboBox* refreshUnit,
                        const std::function<void()>& changed);
