#pragma once

#include "admin/usernames.h"

#include <QList>
#include <QString>

// Who answers vacation requests: the members of the approval group of the settings, or of "All" while the
// settings name no group (none set, or one deleted since).

// The approval group's name; "All" when the setting names no group that exists.
QString vacationApprovalGroup();

// The members of a group (grsUsersByGroup as last read) in the current name order. On a failure, the members
// read so far.
QList<ListedUser> groupMembers(const QString& strGroupName);

// Whether the user is a member of the approval group now: the groups and memberships are read again first.
// False on any failure.
bool isVacationApprover(qint32 lngUserID);
