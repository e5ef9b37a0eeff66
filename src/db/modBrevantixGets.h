#pragma once

#include "dictionary/classTableFields.h"
#include "dictionary/profilestrings.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <array>

// User look-ups, answered from the members of group "All" in grsUsersByGroup as last opened or requeried.
// Special users are matched exactly and never searched for: 0 "<SYSTEM>", -1 "<NO USER>", -2 "<UNKOWN>";
// -3 is a name that matches nobody. No look-up fails towards its caller: nothing found and any failure give
// the same value.

// The id of a name given "Last, First" (when it holds a comma) or "First Last"; -3 when nobody has it.
qint32 getUserID(const QString& strUserName);
// The name in the current name order (gstrNameSortField); "<UNKOWN>" for an id nobody has.
QString getUserName(qint32 lngUserID);
// getUserName of each id, in order.
QStringList getUserNames(const QList<qint32>& ids);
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
