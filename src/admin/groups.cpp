/*
 * Checks group names, looks groups up in the shared recordset grsGroupNames, and runs the add,
 * rename, delete and membership saves. The write paths requery the shared list before their
 * ownership and clash checks, so those checks see what other workstations have stored. Names are
 * checked in two stages: isGroupNameWellFormed for their form, then isNameFreeFor for clashes,
 * which for a new global name may rename clashing local groups through renameLocalGroups. Rename,
 * delete and the member save refuse the built-in group. Add, rename and delete requery again after
 * writing and confirm with a box.
 */
#include "admin/groups.h"

#include "admin/rights.h"
#include "db/globalrecordsets.h"
#include "db/lookup.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "session/classMyPreferences.h"
#include "util/textutil.h"
#include "util/trap.h"

namespace {

// The global group that isBuiltInGroup protects; its id is looked up by this name through
// getGlobalGroupID on each call.
const QString kBuiltInGroup = QStringLiteral("All");
// The placeholder text of a group picker; isGroupNameWellFormed refuses it the same way as an
// empty name.
const QString kNoGroup = QStringLiteral("<select group>");

// The checks read what every workstation has stored up to now.
void requeryGroups() {
    trapped("requeryGroups", [] { grsGroupNames.requery(); });
}

// Wraps a name in single quotes for the boxes, so Sales becomes 'Sales'.
QString quoted(const QString& name) {
    return QStringLiteral("'") + name + QStringLiteral("'");
}

// Counts rows in the shared list that carry the name and have any owner other than the global one,
// which means the local groups of every user.
bool anyLocalGroupNamed(const QString& name) {
    const qint32 rows = lookup::count(grsGroupNames, [&] {
        return filterText(fieldG2, name) + QStringLiteral(" AND ") + fieldG3.strName + QStringLiteral(" <> ") +
               sqlNumber(fieldG3, kGlobalGroupOwner);
    });
    return rows != 0; // a failed count refuses rather than skip the question
}

// The owner id of the group, read from the shared list; -1 when the look-up gives no whole number,
// and no owner check that mayManageGroupsOf lets through can match -1.
qint32 groupOwner(qint32 id) {
    return lookup::intOr(lookup::firstValueByKey(grsGroupNames, fieldG1, id, {}, fieldG3), -1);
}

} // namespace

// Two refusals in order: an empty or placeholder name first, then any character of
// invalidGroupNameChars; the second box always uses the exclamation icon, whatever bolCritical
// says.
bool isGroupNameWellFormed(const QString& name, bool bolCritical) {
    if (name.isEmpty() || name == kNoGroup) {
        msgBox(QStringLiteral("Invalid Group Name"), BoxButtons::OK,
               bolCritical ? BoxIcon::Critical : BoxIcon::Exclamation);
        return false;
    }
    if (containsAnyChar(name, invalidGroupNameChars())) {
        msgBox(QStringLiteral("The group name contains an invalid character.  The following character(s) are not "
                              "valid:  ") +
                   spaceOutChars(invalidGroupNameChars()),
               BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    return true;
}

namespace {

// The wording that differs between create and rename, in isNameFreeFor's question and in its
// failure box.
struct ClashTexts {
    QString strVerb;      // "create" or "rename"
    QString strCannotUse; // "cannot be used." or "can not be used."
};

// The name must be free for the owner: no global group bears it, and a local one is unique among its owner's.
// For a global name, local groups of any user that bear it are renamed after the question.
bool isNameFreeFor(const QString& name, qint32 owner, const ClashTexts& texts) {
    // A global group of the name blocks every owner, local or global, and no question is asked.
    if (getGlobalGroupID(name) >= 0) {
        msgBox(QStringLiteral("The group ") + quoted(name) + QStringLiteral(" already exists globally."),
               BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    // For a user's local group only that user's own groups count, so other users' local groups may
    // share the name.
    if (owner != kGlobalGroupOwner) {
        if (ownerGroupID(name, owner) < 0)
            return true;
        msgBox(QStringLiteral("The group ") + quoted(name) + QStringLiteral(" already exists locally."), BoxButtons::OK,
               BoxIcon::Exclamation);
        return false;
    }
    // From here on the owner is global; when no local group of the name exists anywhere, the name
    // is free.
    if (!anyLocalGroupNamed(name))
        return true;
    const QString question =
        QStringLiteral("The group ") + quoted(name) +
        QStringLiteral(" already exists locally for some users.  Are you sure you want to ") + texts.strVerb +
        QStringLiteral(" this global group?  Doing so will force all the local groups named ") + quoted(name) +
        QStringLiteral(" to be renamed to ") + quoted(name + QStringLiteral("_xx")) +
        QStringLiteral(", where 'xx' is an arbitrary number chosen to guarantee a unique and valid name.");
    if (msgBox(question, BoxButtons::YesNo, BoxIcon::Exclamation) != BoxResult::Yes)
        return false;
    // renameLocalGroups returns the new local name, or an empty string when _01 to _99 are all
    // taken or its update failed; only in that second case is the global name refused.
    if (!renameLocalGroups(name).isEmpty())
        return true;
    msgBox(QStringLiteral("No valid alternate name found for the local groups.  ") + quoted(name) +
           QStringLiteral(" ") + texts.strCannotUse);
    return false;
}

// The WHERE clause matches the owner as well as the id, so the update only reaches a row that the
// given owner holds.
bool writeGroupName(qint32 id, qint32 owner, const QString& name) {
    return trapped("writeGroupName", false, [&] {
        return executeSQL(QStringLiteral("UPDATE ") + tableG.strName + QStringLiteral(" SET ") + fieldG2.strName +
                          QStringLiteral(" = ") + sqlText(fieldG2, name) + QStringLiteral(" WHERE ") + fieldG1.strName +
                          QStringLiteral(" = ") + sqlNumber(fieldG1, id) + QStringLiteral(" AND ") + fieldG3.strName +
                          QStringLiteral(" = ") + sqlNumber(fieldG3, owner));
    });
}

} // namespace

QString invalidGroupNameChars() {
    return QStringLiteral("!@#$%^&*?|:;\"");
}

// Owner 0 needs a full administrator; any other owner must be the session's own user. For example,
// owner 5 passes only for session user 5, and an owner id below 0 never passes.
bool mayManageGroupsOf(qint32 lngOwnerID) {
    if (lngOwnerID == kGlobalGroupOwner)
        return isFullAdministrator();
    return lngOwnerID >= 1 && lngOwnerID == gobjMyPreferences.lngUserID;
}

// Filters a clone of the shared list by owner rather than the shared list itself; an id that does
// not decode comes out as -1.
QList<OwnedGroup> ownerGroups(qint32 lngOwnerID) {
    return trapped("ownerGroups", QList<OwnedGroup>(), [&] {
        QList<OwnedGroup> groups;
        Recordset rs = grsGroupNames.clone();
        rs.setFilter(filterNumber(fieldG3, lngOwnerID));
        for (; !rs.eof(); rs.moveNext())
            groups.append({decodeFromDB(rs.field(fieldG1.strName), fieldG1.lngID).toInt32().value_or(-1),
                           decodeFromDB(rs.field(fieldG2.strName), fieldG2.lngID).toString()});
        return groups;
    });
}

// The id of the first of the owner's groups in the shared list whose name matches; -1 when none
// does.
qint32 ownerGroupID(const QString& strName, qint32 lngOwnerID) {
    return lookup::firstInt(
        grsGroupNames,
        [&] { return filterText(fieldG2, strName) + QStringLiteral(" AND ") + filterNumber(fieldG3, lngOwnerID); },
        fieldG1, -1);
}

// A negative id is refused before the comparison, so the -1 that getGlobalGroupID gives when "All"
// is missing never matches.
bool isBuiltInGroup(qint32 lngGroupID) {
    return lngGroupID >= 0 && lngGroupID == getGlobalGroupID(kBuiltInGroup);
}

// Tries strName_01 upward, two digits with a leading zero, and keeps the first name getGroupID
// does not find. With Sales_01 taken and Sales_02 free, the result is Sales_02.
QString renameLocalGroups(const QString& strName) {
    QString candidate;
    for (int n = 1; n <= 99 && candidate.isEmpty(); ++n) {
        const QString name = strName + QStringLiteral("_") + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (getGroupID(name) < 0)
            candidate = name;
    }
    // When all 99 names are taken, nothing is written and the list is not requeried.
    if (candidate.isEmpty())
        return {};
    // Only local groups: a global group of the name is never renamed behind the administrator's back.
    const bool written = trapped("renameLocalGroups", false, [&] {
        return executeSQL(QStringLiteral("UPDATE ") + tableG.strName + QStringLiteral(" SET ") + fieldG2.strName +
                          QStringLiteral(" = ") + sqlText(fieldG2, candidate) + QStringLiteral(" WHERE ") +
                          fieldG2.strName + QStringLiteral(" = ") + sqlText(fieldG2, strName) +
                          QStringLiteral(" AND ") + fieldG3.strName + QStringLiteral(" <> ") +
                          sqlNumber(fieldG3, kGlobalGroupOwner));
    });
    // The list is requeried even when the update failed, so later checks read what is actually
    // stored.
    requeryGroups();
    return written ? candidate : QString();
}

// Rights and name form are checked before the requery because neither needs the list; the clash
// check comes after it.
bool addOwnedGroup(const QString& strName, qint32 lngOwnerID) {
    if (!mayManageGroupsOf(lngOwnerID) || !isGroupNameWellFormed(strName, false))
        return false;
    requeryGroups();
    if (!isNameFreeFor(strName, lngOwnerID, {QStringLiteral("create"), QStringLiteral("cannot be used.")}))
        return false;
    if (!addGroup(strName, lngOwnerID)) {
        msgBox(QStringLiteral("The group could not be added.  Please try again.  If the problem persists, please "
                              "contact your Network Administrator."),
               BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    // Requeried so that the new group appears in the shared list for later look-ups.
    requeryGroups();
    msgBox(QStringLiteral("The group ") + quoted(strName) +
               (lngOwnerID == kGlobalGroupOwner ? QStringLiteral(" has been added to the global group listing.")
                                                : QStringLiteral(" has been added to your local group listing.")),
           BoxButtons::OK, BoxIcon::Information);
    return true;
}

// Every refusal and every failed write returns Refused; both a written rename and an unchanged
// name return Saved.
GroupSave renameOwnedGroup(qint32 lngGroupID, qint32 lngOwnerID, const QString& strNewName) {
    if (!mayManageGroupsOf(lngOwnerID))
        return GroupSave::Refused;
    requeryGroups();
    // The group must belong to the owner being managed; for example, a global group's id passed
    // with a user's owner id is refused without a box.
    if (groupOwner(lngGroupID) != lngOwnerID)
        return GroupSave::Refused;
    const QString oldName = getGroupName(lngGroupID);
    if (isBuiltInGroup(lngGroupID)) {
        msgBox(QStringLiteral("Cannot change the name of the group ") + oldName +
                   QStringLiteral(".  This is a built in group"),
               BoxButtons::OK, BoxIcon::Critical);
        return GroupSave::Refused;
    }
    if (!isGroupNameWellFormed(strNewName, true))
        return GroupSave::Refused;
    // A change of letter case alone keeps the group's own name.
    if (strNewName.compare(oldName, Qt::CaseInsensitive) != 0 &&
        !isNameFreeFor(strNewName, lngOwnerID, {QStringLiteral("rename"), QStringLiteral("can not be used.")}))
        return GroupSave::Refused;
    // For example, renaming 'sales' to 'Sales' skips the clash check above and is written below,
    // while 'Sales' to 'Sales' returns Saved with no write and no box.
    if (strNewName == oldName)
        return GroupSave::Saved;
    if (!writeGroupName(lngGroupID, lngOwnerID, strNewName)) {
        msgBox(QStringLiteral("The group could not be updated.  Please try again.  If the problem persists, please "
                              "contact your Network Administrator."),
               BoxButtons::OK, BoxIcon::Exclamation);
        return GroupSave::Refused;
    }
    requeryGroups();
    msgBox(QStringLiteral("The group ") + oldName + QStringLiteral(" has been changed to ") + strNewName,
           BoxButtons::OK, BoxIcon::Information);
    return GroupSave::Saved;
}

// Passes the same gates as a rename (rights, requery, ownership, built-in group), then asks a
// Yes/No question; answering No returns false with no further box.
bool deleteOwnedGroup(qint32 lngGroupID, qint32 lngOwnerID) {
    if (!mayManageGroupsOf(lngOwnerID))
        return false;
    requeryGroups();
    if (groupOwner(lngGroupID) != lngOwnerID)
        return false;
    const QString name = getGroupName(lngGroupID);
    if (isBuiltInGroup(lngGroupID)) {
        msgBox(QStringLiteral("Cannot delete the group ") + name + QStringLiteral(".  This is a built in group"),
               BoxButtons::OK, BoxIcon::Critical);
        return false;
    }
    if (msgBox(QStringLiteral("Are you sure you want to delete the group ") + quoted(name) + QStringLiteral("?"),
               BoxButtons::YesNo, BoxIcon::Question) != BoxResult::Yes)
        return false;
    if (!deleteGroup(lngGroupID)) {
        msgBox(QStringLiteral("The group could not be deleted.  Please try again.  If the problem persists, please "
                              "contact your Network Administrator."),
               BoxButtons::OK, BoxIcon::Exclamation);
        return false;
    }
    requeryGroups();
    msgBox(QStringLiteral("The group ") + quoted(name) + QStringLiteral(" has been deleted."), BoxButtons::OK,
           BoxIcon::Information);
    return true;
}

// Reads the membership table directly rather than the shared list. Ids that do not decode become
// -3, and a recordset that did not open gives an empty list.
QList<qint32> groupMemberIDs(qint32 lngGroupID) {
    return trapped("groupMemberIDs", QList<qint32>(), [&] {
        QList<qint32> ids;
        Recordset rs = querySQL(QStringLiteral("SELECT ") + fieldM1.strName + QStringLiteral(" FROM ") +
                                tableM.strName + QStringLiteral(" WHERE ") + fieldM2.strName + QStringLiteral(" = ") +
                                sqlNumber(fieldM2, lngGroupID));
        for (; rs.isOpen() && !rs.eof(); rs.moveNext())
            ids.append(decodeFromDB(rs.field(fieldM1.strName), fieldM1.lngID).toInt32().value_or(-3));
        return ids;
    });
}

// Compares both lists with the membership as it was read once before any change. Example: stored
// members 4 and 7, members 7 and 9, remaining 4 and 5 deletes 4, adds 9, skips 5 as not a member
// and keeps 7.
GroupSave saveGroupMemberLists(qint32 lngGroupID, const QList<qint32>& members, const QList<qint32>& remaining) {
    // Checked before the requery: a negative id or the built-in group is refused at once.
    if (lngGroupID < 0 || isBuiltInGroup(lngGroupID))
        return GroupSave::Refused;
    requeryGroups();
    // The rights follow the group's stored owner, not the caller, so changing a global group's
    // members needs a full administrator.
    if (!mayManageGroupsOf(groupOwner(lngGroupID)))
        return GroupSave::Refused;
    const QList<qint32> current = groupMemberIDs(lngGroupID);
    for (qint32 id : remaining) {
        if (current.contains(id) && !deleteGroupMember(id, lngGroupID)) {
            msgBox(QStringLiteral("Error deleting user from group.  Please try again.  If the problem persists, "
                                  "please contact your Network Administrator."),
                   BoxButtons::OK, BoxIcon::Exclamation);
            return GroupSave::Failed;
        }
    }
    for (qint32 id : members) {
        if (!current.contains(id) && !addGroupMember(id, lngGroupID)) {
            msgBox(QStringLiteral("Error adding user to group.  Please try again.  If the problem persists, please "
                                  "contact your Network Administrator."),
                   BoxButtons::OK, BoxIcon::Exclamation);
            return GroupSave::Failed;
        }
    }
    // Shown even when neither loop changed anything.
    msgBox(QStringLiteral("The group has been updated"), BoxButtons::OK, BoxIcon::Information);
    return GroupSave::Saved;
}
