#pragma once

#include <QList>
#include <QString>

// The rules a new or renamed user's name must pass. Each check shows its own box (exclamation icon) and tells
// which box the user should correct.

enum class NameField { None, FirstName, LastName };

// The characters a first or last name may not hold.
QString invalidUserNameChars();

// The name under which users are listed: "Last, First" or "First Last" by the name order preference.
QString userDisplayName(const QString& strFirstName, const QString& strLastName);

// The first character of each non-empty part, in capitals where the initials box puts them.
QString userInitials(const QString& strFirstName, const QString& strMiddleInitial, const QString& strLastName);

// The texts of the two empty-name boxes and their icon differ between the windows that ask.
struct EmptyNameTexts {
    QString strFirst;
    QString strLast;
    bool bolExclamation = true;
};

// Empty names first, then invalid characters; the field to correct, None when both names pass.
NameField refuseUserNames(const QString& strFirstName, const QString& strLastName, const EmptyNameTexts& texts);

// Requeries the user list and looks the display name up: a reserved name or one already taken is refused with
// its box, strExistsTail ending the already-exists text. True when the name is free.
bool isUserNameFree(const QString& strDisplayName, const QString& strExistsTail = QStringLiteral("."));

// A user as the name lists show one: the name in the current name order and the id behind it.
struct ListedUser {
    qint32 lngID = -1;
    QString strName;
    bool operator==(const ListedUser&) const = default;
};

// The ids of the members of "All" in the shared user list, in the current name order. Empty on failure.
QList<qint32> listedUserIDs();
