#pragma once

#include <QString>

// The user a status table's last mouse press named; the commands of the main window's user pop-up menu act on it.
extern QString gstrTargetUser;

// Readies the main window's user pop-up menu for a name pressed in a status table: the status items only for
// the user's own name or for an administrator, "Send E-mail to..." only for a name with an e-mail address while
// a user is signed in and the database allows it, and, for a right click, "Controls For: " with the name. Sets
// gstrTargetUser.
void prepareUserPopUp(const QString& strName, bool bolRightClick);

// Whether the signed-in user may set another user's status from the status board.
bool isStatusAdministrator();
