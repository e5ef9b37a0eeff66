#pragma once

#include "admin/usernames.h"

#include <QList>
#include <QString>
#include <optional>

// Whom a note or phone message goes to. The lists carry the ids of their users and groups; sending reads the
// recipients again by those ids, so a name shown in a list never decides who receives it.

struct ListedGroup {
    qint32 lngGroupID = -1;
    QString strName;
};

// The members of "All" in the current name order.
QList<ListedUser> noteUserList();
// The global groups and the current user's own groups, in the shared list's order.
QList<ListedGroup> noteGroupList();

// Whether the user is still in the database file itself (a user deleted since the lists were read is not).
bool isRecipientUser(qint32 lngUserID);
// The members of a global group or of one of the current user's groups, as the file holds them now and the
// shared user list knows them; nothing when the group is gone or belongs to another user.
std::optional<QList<qint32>> groupRecipientIDs(qint32 lngGroupID);

// The ids joined by "*", as the posting procedures and the notifications take them.
QString recipientText(const QList<qint32>& ids);
