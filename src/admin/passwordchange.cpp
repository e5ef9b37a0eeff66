/*
 * Writes a new salted verifier either to a user's row in table E or, for id 0, to this database's
 * row in table A, which is selected by the session's database id. passwordUpdate builds the
 * statement, which is executed only when it holds at least one assignment. After that the shared
 * user list is requeried, and either the session's remembered verifier and profile or the
 * database-wide settings are refreshed. freshPasswordVerifier reads the stored verifier back from
 * the file for that refresh.
 */
#include "admin/passwordchange.h"

#include "admin/rights.h"
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "startup/loadAdminSettings.h"
#include "startup/profile.h"
#include "util/trap.h"

#include <optional>

namespace {

QString userCondition(qint32 lngUserID) {
    return fieldE3.strName + QStringLiteral(" = ") + sqlNumber(fieldE3, lngUserID);
}

QString databaseCondition() {
    return fieldA7.strName + QStringLiteral(" = ") + sqlText(fieldA7, gobjDBAdmin.strDatabaseID);
}

// Passes the table, then the row condition, then the assignment to buildUpdateSQL; a user's
// verifier is coded together with his id, and the database verifier without one.
QString passwordUpdate(qint32 lngUserID, const QString& verifier) {
    const bool database = lngUserID == 0;
    QString sql = buildUpdateSQL(0, QString(), database ? tableA.strName : tableE.strName);
    sql = buildUpdateSQL(2, sql, database ? databaseCondition() : userCondition(lngUserID));
    const QString value = database ? sqlText(fieldA63, verifier) : sqlText(fieldE15, verifier, lngUserID);
    return buildUpdateSQL(1, sql, (database ? fieldA63 : fieldE15).strName + QStringLiteral(" = ") + value);
}

} // namespace

QString freshPasswordVerifier(qint32 lngUserID) {
    return trapped("freshPasswordVerifier", QString(), [&] {
        const bool database = lngUserID == 0;
        const classTableFields& column = database ? fieldA63 : fieldE15;
        Recordset rs = querySQL(QStringLiteral("SELECT ") + column.strName + QStringLiteral(" FROM ") +
                                (database ? tableA : tableE).strName + QStringLiteral(" WHERE ") +
                                (database ? databaseCondition() : userCondition(lngUserID)));
        if (!rs.isOpen() || rs.eof())
            return QString();
        const std::optional<qint32> code = database ? std::nullopt : std::optional<qint32>(lngUserID);
        return decodeFromDB(rs.field(column.strName), column.lngID, std::nullopt, std::nullopt, code).toString();
    });
}

bool storeNewPassword(qint32 lngUserID, const QString& strPassword) {
    if (!mayChangePassword(lngUserID))
        return false;
    const std::optional<QString> sql = trapped("storeNewPassword", std::nullopt, [&]() -> std::optional<QString> {
        return passwordUpdate(lngUserID, passwordverifier::make(strPassword));
    });
    if (!sql || countUpdateAssignments(*sql) < 1 || !executeSQL(*sql))
        return false;
    trapped("storeNewPassword", [] { grsUsersByGroup.requery(); });
    if (lngUserID == gobjMyPreferences.lngUserID) {
        // Read back from the database rather than taken from the verifier just made, so the
        // profile holds what is actually stored.
        gobjMyPreferences.strPassword = freshPasswordVerifier(lngUserID);
        saveProfile();
    } else if (lngUserID == 0) {
        loadAdminSettings();
    }
    return true;
}
