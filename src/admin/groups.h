#pragma once

#include <QList>
#include <QString>

// Groups are told apart by id and owner, never by name alone: a name is unique only among one owner's groups.
// Owner 0 holds the global groups; any other owner id, that user's local groups. The checks show their own
// boxes; the look-ups read the shared group list, the member save the membership table itself. Every write asks
// mayManageGroupsOf of the group's owner first and, refused, writes nothing and shows no box.

inline constexpr qint32 kGlobalGroupOwner = 0;

// Results of the save steps: saved, nothing saved (or the user answered No), refused or cancelled, and a
// membership insert or delete that failed.
enum class GroupSave { Saved = 6, NothingSaved = 7, Refused = 2, Failed = 0 };

struct OwnedGroup {
    qint32 lngGroupID = -1;
    QString strName;
};

// The characters a group name may not hold, in the order the refusal lists them.
QString invalidGroupNameChars();

// The global window is for full administrators; "My Groups" for the session's own user id of 1 or more.
bool mayManageGroupsOf(qint32 lngOwnerID);

// The empty, placeholder and invalid-character refusals, each with its box; the empty-name box shows the
// critical icon when bolCritical, else the exclamation. True when the name is well formed.
bool isGroupNameWellFormed(const QString& strName, bool bolCritical);

// The owner's groups in the shared list's order; empty on failure.
QList<OwnedGroup> ownerGroups(qint32 lngOwnerID);
// The id of the owner's group of that name; -1 when the owner has none.
qint32 ownerGroupID(const QString& strName, qint32 lngOwnerID);
// True when the group is the built-in global "All", whose name and members never change.
bool isBuiltInGroup(qint32 lngGroupID);

// Gives every local group named strName, whatever its owner, the first name "strName_01" to "strName_99" that
// no group bears. That name; "" when none is free or the statement failed.
QString renameLocalGroups(const QString& strName);

// Adds the owner's group after the name checks (and, for a global group, the clash question). True when added.
bool addOwnedGroup(const QString& strName, qint32 lngOwnerID);
// Renames the owner's group after the same checks; a change of letter case alone passes the duplicate checks.
GroupSave renameOwnedGroup(qint32 lngGroupID, qint32 lngOwnerID, const QString& strNewName);
// Deletes the owner's group and its memberships after the question; "All" is refused. True when deleted.
bool deleteOwnedGroup(qint32 lngGroupID, qint32 lngOwnerID);

// The group's member ids as the membership table holds them now; empty on failure.
QList<qint32> groupMemberIDs(qint32 lngGroupID);
// Writes the window's lists: of remaining users the members are removed, of listed members the others added.
// The first failed insert or delete ends it with Failed, the earlier changes staying done.
GroupSave saveGroupMemberLists(qint32 lngGroupID, const QList<qint32>& members, const QList<qint32>& remaining);
