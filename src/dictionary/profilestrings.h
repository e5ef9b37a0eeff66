#pragma once

#include "dictionary/classTableFields.h"
#include "platform/variant.h"

#include <QString>
#include <array>

// One column of the status table's layout.
struct TableViewColumn {
    QString strCaption;
    qint32 lngPosition = 0;
    bool bolVisible = false;
    bool bolChangeable = false;
    bool operator==(const TableViewColumn&) const = default;
};

// The status table's seven columns; entry k is always the same column (name, initials, extension, status,
// back at, time till, memo), whatever its caption and position.
struct TableView {
    std::array<TableViewColumn, 7> columns;
    bool operator==(const TableView&) const = default;
};

// The built-in TableViewString.
QString getDefaultTableView();
// Reads a TableViewString; a text that cannot be read in full gives the empty TableView.
TableView parseTableView(const QString& strTableView);
// Writes a TableView as a TableViewString.
QString buildTableView(const TableView& view);

// The field behind position lngIndex (0..41) of a UserProfileString; nullptr for 33..36 and outside 0..41.
classTableFields* getProfileField(qint32 lngIndex);
// The UserProfileString of the descriptors' current defaults; "" on error.
QString getDefaultUserProfile();
// The current default of the position's field as text; "" for 33..36, outside 0..41 and on error.
QString getProfileDefaultValue(qint32 lngIndex);
// Position lngIndex of classDBAdmin.strDefaultUserProfile, or its current default when the profile lacks it:
// an int32 when lngType is 3 (0 when the value is no number), otherwise text.
Variant getProfileValue(qint32 lngIndex, qint32 lngType);
