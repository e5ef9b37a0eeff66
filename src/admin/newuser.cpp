/*
 * Creates one employee row and that employee's global group memberships inside one
 * SharedTransaction, and commits only when every step has succeeded. The first-user test, the
 * level check, the insert and each membership run in that order under the lock, and every early
 * return leaves the transaction uncommitted.
 */
#include "admin/newuser.h"

#include "admin/rights.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sharedtransaction.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "util/trap.h"

namespace {

// Asked of the file itself inside the lock: the shared list may be older than another workstation's insert.
bool databaseHasUsers() {
    // An unopened recordset or a caught failure counts as having users, so the first-user rights
    // are refused rather than granted.
    return trapped("databaseHasUsers", true, [] {
        Recordset rs =
            querySQL(QStringLiteral("SELECT ") + fieldE3.strName + QStringLiteral(" FROM ") + tableE.strName);
        return !rs.isOpen() || !rs.eof();
    });
}

} // namespace

// An empty database's first user may get kAdminFull; StandardOnly, and a session user who is not a
// full administrator, get kAdminNone.
qint32 highestGrantableLevel(AddUserRights rights) {
    switch (rights) {
    case AddUserRights::FirstUser:
        return kAdminFull;
    case AddUserRights::Session:
        return isFullAdministrator() ? kAdminFull : kAdminNone;
    case AddUserRights::StandardOnly:
        break;
    }
    return kAdminNone;
}

AddUserResult createUser(const NewUser& user, AddUserRights rights) {
    SharedTransaction transaction;
    if (!transaction.begun())
        return {AddUserOutcome::InsertFailed};
    if (rights == AddUserRights::FirstUser && databaseHasUsers())
        return {AddUserOutcome::NotFirstUser};
    // For example, with Session rights and no full administrator, any level other than kAdminNone
    // is refused.
    if (user.lngAdmin < kAdminNone || user.lngAdmin > highestGrantableLevel(rights))
        return {AddUserOutcome::NotAllowed};
    const qint32 id = insertEmployee(user.strFirstName, user.strMiddleInitial, user.strLastName, user.strInitials,
                                     user.strExtension, user.lngAdmin, user.lngEnablePassword, user.strEmail);
    // An id below 1 counts as a failed insert.
    if (id < 1)
        return {AddUserOutcome::InsertFailed};
    for (const QString& group : user.groups) {
        const qint32 groupID = getGlobalGroupID(group);
        // The rollback takes back exactly this row and its memberships.
        if (groupID < 0 || !addGroupMember(id, groupID))
            return {AddUserOutcome::GroupsFailed};
    }
    if (!transaction.commit())
        return {AddUserOutcome::InsertFailed};
    return {AddUserOutcome::Added, id};
}
