#pragma once

#include "platform/recordset.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <exception>

// The four procedures through which every statement runs. Each writes the statement to the debug trace
// (values of password, database id and key list columns masked) and adds one to glngDatabaseAccesses when it succeeded.

// Runs a statement on the shared connection; a failure shows its number and description and gives false.
bool executeSQL(const QString& strSQL);
// executeSQL for a statement that runs as its shape, the values bound to the shape's "?" markers in order (as
// Connection::executeBound takes them); strSQL, the same statement with its values in place, is what the trace
// shows (a caller may leave it empty while the trace is off, isDebugLogOn). The shape stays prepared, so that rows of
// one shape stored one after another cost one reading.
bool executeBoundSQL(const QString& strSQL, const QString& strShape, const QList<QVariant>& values);
// The box of a failed statement: the engine's number (0 for other failures), four blanks and the description.
void showStatementError(const std::exception& error);
// Runs a query on the shared connection; a failure gives a recordset that was never opened.
Recordset querySQL(const QString& strSQL);
// Opens the file, runs a statement on it and closes it again; failures give false without a message. A
// missing file or one that is no database fails before anything is traced.
bool executeSQLOnFile(const QString& strSQL, const QString& strPath);
// As executeSQLOnFile for a query: all its rows, readable after the file is closed, or on failure a
// recordset that was never opened.
Recordset querySQLOnFile(const QString& strSQL, const QString& strPath);

// The statement as the debug trace shows it: the values of password, database id and key list columns masked.
QString traceableSQL(const QString& strSQL);
