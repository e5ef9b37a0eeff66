#pragma once

#include "dictionary/classTableFields.h"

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

// User look-ups, answered from the members of group "All" in grsUsersByGroup as last opened or requeried.
// Special users are matched exactly and never searched for: 0 "<SYSTEM>", -1 "<NO USER>", -2 "<UNKOWN>";
// -3 is a name that matches nobody. No look-up fails towards its caller: nothing found and any failure give
// the same value.

// The id of a name given "Last, First" (when it holds a comma) or "First Last"; -3 when nobody has it.
qint32 getUserID(const QString& strUserName);
// The name in the current name order (gstrNameSortField); "<UNKOWN>" for an id nobody has.
QString getUserName(qint32 lngUserID);
// As getUserName, and for an id not found there, the user's row read from the database file itself.
QString getUserNameFromDB(qint32 lngUserID);
QString getUserMemo(const QString& strUserName);           // "" when not found
QString getUserStatus(const QString& strUserName);         // ""
QString getUserStatusByID(qint32 lngUserID);               // ""
QString getUserEmail(const QString& strUserName);          // ""
QString getUserEmailByID(qint32 lngUserID);                // ""
qint32 getUserPasswordEnabled(const QString& strUserName); // 0
// The admin level (0 none, 1 partial, 2 full); "<NO USER>" has the database-wide level for running without
// a user. 0 when not found.
qint32 getUserAdminLevel(const QString& strUserName);
// The number of users; 0 while offline, -1 on failure.
qint32 getUserCount();
// The name in the current name order for a name in either order; specials unchanged; "<UNKOWN>" otherwise.
QString normalizeUserName(const QString& strUserName);

// Passwords are stored as salted verifiers, never as text that reads back as the password; the empty text
// means "no password". Id 0 "<SYSTEM>" has the database password.
// The stored verifier of a user ("" for none, and when the user is not found).
QString getUserPasswordVerifier(qint32 lngUserID);
// True when the typed password is the user's: the stored verifier matches it, or both are empty.
bool checkUserPassword(qint32 lngUserID, const QString& strTyped);

// Group, holiday and note look-ups. A group whose owner is 0 is global; any other is the local group of its
// owner. Names compare after the same coding as stored names.
qint32 getGroupID(const QString& strGroupName);       // G1 of the first group of the name, any owner; -1
qint32 getGroupOwnerID(const QString& strGroupName);  // G3 of the first group of the name; -1
qint32 getMyGroupID(const QString& strGroupName);     // the current user's own group of the name; -1
qint32 getGlobalGroupID(const QString& strGroupName); // the global group of the name; -1
QString getGroupName(qint32 lngGroupID);              // ""
qint32 getHolidayID(const QString& strHolidayName);   // -1
// Of the current user's notes only (grsNotes): the recipient, -3; the deciphered message, "".
qint32 getNoteRecipientID(qint32 lngNoteID);
QString getNoteMessage(qint32 lngNoteID);
