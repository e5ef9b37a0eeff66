/*
 * Builds UPDATE statements that empty a stored password or switch a user's password option off,
 * then runs each through executeSQL. Building runs inside trapped, so a failure there gives
 * std::nullopt and false before any statement runs. Id 0 targets the A63 column of the settings
 * row whose A7 is the open database's id.
 */
#include "db/passwordandconnection.h"

#include "db/runners.h"
#include "db/settingsrow.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classDBAdmin.h"
#include "util/trap.h"

#include <optional>

namespace {

// A user's password is enciphered under the user's own id.
QString userPasswordClear(qint32 lngUserID) {
    // The empty value is coded with the user's id, as any stored password of that user is.
    return QStringLiteral("UPDATE ") + tableE.strName + QStringLiteral(" SET ") +
           sqlAssignment(fieldE15, sqlText(fieldE15, QString(), lngUserID)) + QStringLiteral(" WHERE ") +
           sqlAssignment(fieldE3, sqlNumber(fieldE3, lngUserID));
}

QString databasePasswordClear() {
    // Only the row whose A7 equals gobjDBAdmin.strDatabaseID is changed.
    return QStringLiteral("UPDATE ") + tableA.strName + QStringLiteral(" SET ") +
           sqlAssignment(fieldA63, sqlText(fieldA63, QString())) + QStringLiteral(" WHERE ") +
           sqlAssignment(fieldA7, sqlText(fieldA7, gobjDBAdmin.strDatabaseID));
}

QString passwordOptionOff(qint32 lngUserID) {
    return QStringLiteral("UPDATE ") + tableE.strName + QStringLiteral(" SET ") +
           sqlAssignment(fieldE4, sqlNumber(fieldE4, 0)) + QStringLiteral(" WHERE ") +
           sqlAssignment(fieldE3, sqlNumber(fieldE3, lngUserID));
}

} // namespace

bool clearPassword(qint32 lngUserID) {
    const std::optional<QString> sql = trapped("clearPassword", std::nullopt, [&]() -> std::optional<QString> {
        // Id 0 means the database password; any other id means that user's own E15.
        return lngUserID == 0 ? databasePasswordClear() : userPasswordClear(lngUserID);
    });
    // The short-circuit runs executeSQL only when a statement was built.
    return sql && executeSQL(*sql);
}

bool clearPasswordOption(qint32 lngUserID) {
    const std::optional<QString> sql = trapped(
        "clearPasswordOption", std::nullopt, [&]() -> std::optional<QString> { return passwordOptionOff(lngUserID); });
    return sql && executeSQL(*sql);
}

bool checkDBConnection() {
    // Nothing is checked, so the timer never sees a lost connection from here.
    return true;
}
