#pragma once

#include <QString>
#include <QStringList>

// Creating one user: his row in table E and his memberships of global groups, stored together or not at all.

struct NewUser {
    QString strFirstName;
    QString strMiddleInitial;
    QString strLastName;
    QString strInitials;
    QString strExtension;
    QString strEmail;
    qint32 lngAdmin = 0;
    qint32 lngEnablePassword = 0;
    QStringList groups; // names of global groups
};

// Who may give which level: the first user of an empty database is made by anybody and may be a full
// administrator; otherwise only a full administrator of the session gives an administrative level.
enum class AddUserRights { FirstUser, Session, StandardOnly };

enum class AddUserOutcome {
    Added,
    NotFirstUser, // the database holds a user by now: the first-user rights no longer apply
    NotAllowed,   // the level asked for is above what the rights give
    InsertFailed, // the row was not stored
    GroupsFailed, // a membership was not stored; nothing of the user remains
};

struct AddUserResult {
    AddUserOutcome outcome = AddUserOutcome::InsertFailed;
    qint32 lngUserID = -1; // the new row's id once added
};

// The highest level the rights give.
qint32 highestGrantableLevel(AddUserRights rights);

// Stores the user under one lock of the database: the empty-database test of the first-user rights, the row,
// then a membership per group. Shows no box of its own (a refused statement shows its error box).
AddUserResult createUser(const NewUser& user, AddUserRights rights);
