/*
 * Turns the user editor's marked changes into one UPDATE of table E, and lets only a full
 * administrator of the session change, delete, clear or add users. buildUserUpdateSQL chains
 * buildUpdateSQL: the first call names the table, the second adds the E3 condition, and each later
 * call adds one assignment. saveUserEdits checks the rights and the level first, then builds the
 * statement and runs it only when it holds an assignment. The other actions check the rights and
 * hand the work to the database helpers.
 */
#include "admin/useredits.h"

#include "admin/rights.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/passwordandconnection.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

namespace {

bool isOwnUser(qint32 lngUserID) {
    return lngUserID == gobjMyPreferences.lngUserID;
}

} // namespace

QString buildUserUpdateSQL(qint32 lngUserID, const UserEdits& edits) {
    // A failure trapped while coding a value gives the empty string, which saveUserEdits turns
    // into Failed.
    return trapped("buildUserUpdateSQL", QString(), [&] {
        QString sql = buildUpdateSQL(0, QString(), tableE.strName);
        sql = buildUpdateSQL(2, sql, fieldE3.strName + QStringLiteral(" = ") + sqlNumber(fieldE3, lngUserID));
        const auto set = [&sql](const classTableFields& field, const QString& value) {
            sql = buildUpdateSQL(1, sql, field.strName + QStringLiteral(" = ") + value);
        };
        const NewUser& v = edits.values;
        // A change to either name part rewrites both combined columns from both boxes: first "Ann"
        // and last "Lee" give E6 "Ann Lee" and E9 "Lee, Ann".
        const bool names = edits.bolFirstName || edits.bolLastName;
        if (edits.bolFirstName)
            set(fieldE7, sqlText(fieldE7, v.strFirstName));
        if (edits.bolLastName)
            set(fieldE10, sqlText(fieldE10, v.strLastName));
        if (names) {
            set(fieldE6, sqlText(fieldE6, v.strFirstName + QStringLiteral(" ") + v.strLastName));
            set(fieldE9, sqlText(fieldE9, v.strLastName + QStringLiteral(", ") + v.strFirstName));
        }
        if (edits.bolMiddleInitial)
            set(fieldE12, sqlText(fieldE12, v.strMiddleInitial));
        if (edits.bolInitials)
            set(fieldE8, sqlText(fieldE8, v.strInitials));
        if (edits.bolExtension)
            set(fieldE5, sqlText(fieldE5, v.strExtension));
        if (edits.bolEmail)
            set(fieldE25, sqlText(fieldE25, v.strEmail));
        if (edits.bolAdmin)
            set(fieldE1, sqlNumber(fieldE1, v.lngAdmin));
        if (edits.bolPassword) {
            set(fieldE4, sqlNumber(fieldE4, v.lngEnablePassword != 0 ? 1 : 0));
            if (v.lngEnablePassword == 0)
                set(fieldE15, sqlText(fieldE15, QString(), lngUserID));
        }
        return sql;
    });
}

UserChangeOutcome saveUserEdits(qint32 lngUserID, const UserEdits& edits) {
    if (lngUserID < 1 || !isFullAdministrator())
        return UserChangeOutcome::NotAllowed;
    // Nobody changes his own level, and a level outside kAdminNone to kAdminFull is refused before
    // any SQL is built.
    if (edits.bolAdmin &&
        (isOwnUser(lngUserID) || edits.values.lngAdmin < kAdminNone || edits.values.lngAdmin > kAdminFull))
        return UserChangeOutcome::NotAllowed;
    const QString sql = buildUserUpdateSQL(lngUserID, edits);
    if (sql.isEmpty())
        return UserChangeOutcome::Failed;
    // With nothing marked the result is Done and no statement is sent.
    if (countUpdateAssignments(sql) == 0)
        return UserChangeOutcome::Done;
    return executeSQL(sql) ? UserChangeOutcome::Done : UserChangeOutcome::Failed;
}

UserChangeOutcome deleteUserAsAdministrator(qint32 lngUserID) {
    if (lngUserID < 1 || isOwnUser(lngUserID) || !isFullAdministrator())
        return UserChangeOutcome::NotAllowed;
    return deleteEmployee(lngUserID) ? UserChangeOutcome::Done : UserChangeOutcome::Failed;
}

UserChangeOutcome clearUserPassword(qint32 lngUserID) {
    if (lngUserID < 1 || !isFullAdministrator())
        return UserChangeOutcome::NotAllowed;
    return clearPassword(lngUserID) ? UserChangeOutcome::Done : UserChangeOutcome::Failed;
}

AddUserResult addUserAsAdministrator(NewUser user) {
    if (!isFullAdministrator())
        return {AddUserOutcome::NotAllowed};
    // The groups of this copy are replaced, so whatever the caller listed, the user joins "All"
    // alone.
    user.groups = QStringList{QStringLiteral("All")};
    return createUser(user, AddUserRights::Session);
}
