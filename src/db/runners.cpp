/*
 * Every statement passes through here. Each is traced, with literals of secret columns masked,
 * only while the debug log is on. It then runs on the shared gcnDatabase or on a file connection
 * opened for the call, and glngDatabaseAccesses counts only those that succeed. executeSQL and
 * executeBoundSQL report a failure in a box through showStatementError. The query and on-file
 * procedures run inside trapped and give a default value with no box.
 */
#include "db/runners.h"

#include "db/globalrecordsets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/jetsql.h"
#include "session/statistics.h"
#include "util/debuglog.h"
#include "util/trap.h"

#include <functional>

namespace {

// The columns that hold secrets: a user's and the database's password, and the database's id and key list
// (clients key their notifications and the field cipher with them).
bool isSecretColumn(const QString& column) {
    for (const classTableFields* field : {&fieldE15, &fieldA63, &fieldA7, &fieldA45})
        if (!field->strName.isEmpty() && column.compare(field->strName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void traceStatement(const QString& strSQL) {
    // Masking reads the whole statement: only for a trace that is written.
    if (isDebugLogOn())
        writeDebugLog(traceableSQL(strSQL));
}

} // namespace

QString traceableSQL(const QString& strSQL) {
    return jetsql::maskLiterals(strSQL, isSecretColumn);
}

void showStatementError(const std::exception& error) {
    // Only a DbError carries the engine's number; any other exception shows 0 and its what() text,
    // read as local 8-bit.
    if (const auto* dbError = dynamic_cast<const DbError*>(&error))
        msgBox(QString::number(dbError->number()) + QStringLiteral("    ") + dbError->description());
    else
        msgBox(QStringLiteral("0    ") + QString::fromLocal8Bit(error.what()));
}

namespace {

bool runTraced(const QString& strSQL, const std::function<void()>& run) {
    try {
        traceStatement(strSQL);
        run();
        // The count follows run(), so a statement that throws is not counted.
        ++glngDatabaseAccesses;
        return true;
    } catch (const std::exception& error) {
        // The failure is traced before the box, which waits for the user.
        traceFailure("executeSQL");
        showStatementError(error);
    }
    return false;
}

} // namespace

bool executeSQL(const QString& strSQL) {
    return runTraced(strSQL, [&] { gcnDatabase.execute(strSQL); });
}

bool executeBoundSQL(const QString& strSQL, const QString& strShape, const QList<QVariant>& values) {
    return runTraced(strSQL, [&] { gcnDatabase.executeBound(strShape, values); });
}

Recordset querySQL(const QString& strSQL) {
    return trapped("querySQL", Recordset(), [&] {
        // The trace comes before open, so a query that fails still appears in the trace.
        traceStatement(strSQL);
        Recordset result;
        result.open(gcnDatabase, strSQL);
        ++glngDatabaseAccesses;
        return result;
    });
}

bool executeSQLOnFile(const QString& strSQL, const QString& strPath) {
    return trapped("executeSQLOnFile", false, [&] {
        Connection file;
        file.open(strPath);
        traceStatement(strSQL);
        file.execute(strSQL);
        ++glngDatabaseAccesses;
        file.close();
        return true;
    });
}

Recordset querySQLOnFile(const QString& strSQL, const QString& strPath) {
    return trapped("querySQLOnFile", Recordset(), [&] {
        Connection file;
        file.open(strPath);
        traceStatement(strSQL);
        Recordset result;
        result.open(file, strSQL);
        // Disconnecting before file.close() keeps the rows readable once the file connection is
        // gone.
        result.disconnect();
        ++glngDatabaseAccesses;
        file.close();
        return result;
    });
}
