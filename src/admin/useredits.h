#pragma once

#include "admin/newuser.h"

#include <QString>

// Changes to an existing user as the user editor collects them: the values in its boxes and a mark per column
// that was changed. Only marked columns are written.
struct UserEdits {
    NewUser values; // its groups are not read

    bool bolFirstName = false; // also rewrites both combined names
    bool bolLastName = false;  // also rewrites both combined names
    bool bolMiddleInitial = false;
    bool bolInitials = false;
    bool bolExtension = false;
    bool bolEmail = false;
    bool bolAdmin = false;
    bool bolPassword = false; // switching the password off also empties the stored one
};

// "UPDATE E SET ... WHERE E3 = id" with one assignment per marked column; "" when a value cannot be coded.
QString buildUserUpdateSQL(qint32 lngUserID, const UserEdits& edits);

enum class UserChangeOutcome { Done, NotAllowed, Failed };

// Writes the marked columns of the user. Only a full administrator of the session may, and nobody changes his
// own administrative level. Done without a statement when nothing is marked.
UserChangeOutcome saveUserEdits(qint32 lngUserID, const UserEdits& edits);

// Removes the user with everything addressed to him or owned by him; refused for the session's own user and
// for anybody but a full administrator.
UserChangeOutcome deleteUserAsAdministrator(qint32 lngUserID);

// Empties the user's stored password; refused for anybody but a full administrator.
UserChangeOutcome clearUserPassword(qint32 lngUserID);

// Stores a new user as a member of "All" alone; refused (NotAllowed) for anybody but a full administrator.
AddUserResult addUserAsAdministrator(NewUser user);
