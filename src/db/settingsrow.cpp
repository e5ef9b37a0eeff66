/*
 * Builds the settings row update in three stages through buildUpdateSQL: an empty statement on
 * table A, then its WHERE condition, then the assignments.
 */
#include "db/settingsrow.h"

#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classDBAdmin.h"

QString sqlAssignment(const classTableFields& field, const QString& value) {
    return field.strName + QStringLiteral(" = ") + value;
}

QString buildSettingsRowUpdate(const QStringList& assignments) {
    QString sql = buildUpdateSQL(0, QString(), tableA.strName);
    sql = buildUpdateSQL(2, sql, sqlAssignment(fieldA7, sqlText(fieldA7, gobjDBAdmin.strDatabaseID)));
    // Mode 1 reparses the statement on each call, so a key given twice keeps its first position
    // and takes the last value.
    for (const QString& assignment : assignments)
        sql = buildUpdateSQL(1, sql, assignment);
    return sql;
}
