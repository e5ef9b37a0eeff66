#pragma once

#include "dictionary/profilestrings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// What the status table shows, read from the shared recordsets already in memory; the table never queries the
// database itself.

// One member row of a group, decoded.
struct StatusMember {
    QString groupName;
    QString lastFirst;
    QString firstLast;
    QString initials;
    QString extension;
    QString status;
    QString backAt;
    QString timeTill; // as stored; the table computes its own from backAt
    QString memo;
    QString employeeID;
};

// The groups a user may show: the global ones (owner 0) and the user's own, in stored order.
QStringList statusGroupNames(qint32 lngUserID);

// The members of the groups of that name that the user may show (global, or owned by the user), in stored order;
// a member of two such groups of the same name comes twice. Another user's personal group shows nobody.
QList<StatusMember> loadGroupMembers(const QString& strGroupName, qint32 lngUserID);

// The sort columns the user can choose, which are also the member columns they sort by.
QStringList statusSortColumns();
// Orders the members by one column's text (letter case ignored), keeping the order of equal rows.
void sortMembers(QList<StatusMember>& members, const QString& strSortBy, bool ascending);

// The table's grid columns, in the order of its member columns: group, the displayed name, the other name,
// initials, extension, status, back at, time till, memo, employee id.
enum StatusColumn { GroupName, ShownName, OtherName, Initials, Extension, Status, BackAt, TimeTill, Memo, EmployeeID };
constexpr int kStatusColumns = 10;

struct StatusColumnLayout {
    int gridColumn = 0;
    int widthTwips = 0; // 0 hides the column
    QString header;
    bool centred = false;
};

// The layout of the ten member columns for a table view and the name order; the grid has one more, empty
// column (10) after them. An entry that is not visible has width 0.
std::array<StatusColumnLayout, kStatusColumns> statusColumnLayout(const TableView& view, bool bolNameLastFirst);

// The member's texts in the layout's column order.
QString memberText(const StatusMember& member, StatusColumn column, bool bolNameLastFirst);
