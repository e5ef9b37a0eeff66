#pragma once

#include "dictionary/profilestrings.h"

#include <QObject>
#include <functional>

class QListWidget;
class QListWidgetItem;
class QPushButton;

// The status table's column list of the settings windows: a check box per column (checked: shown), in position
// order, with "UP" and "DN" to move the chosen row. Columns that cannot be changed keep their check mark but
// may move.
class ColumnList : public QObject {
public:
    // changed runs on every change the user makes.
    ColumnList(QListWidget* list, QPushButton* up, QPushButton* down, std::function<void()> changed);

    // Lists the layout's columns by position; when that does not give seven rows, the layout of the current
    // default of I2. No change is reported.
    void fill(const QString& strTableView);
    // The layout the list shows: positions and visibility from the rows, captions and changeable flags as read.
    QString build() const;

private:
    void fillOnce(const QString& strTableView);
    TableViewColumn* columnOf(const QString& caption);
    void itemChanged(QListWidgetItem* item);
    void move(int step);

    QListWidget* m_list;
    std::function<void()> m_changed;
    TableView m_view;
};
