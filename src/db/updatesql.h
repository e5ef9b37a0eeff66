#pragma once

#include <QString>

// UPDATE statements built piece by piece: "UPDATE t SET k = v, k = v WHERE condition".
//   mode 0: a new statement for the table strArg ("UPDATE t SET WHERE"); strSQL is not read
//   mode 2: strSQL + " " + strArg (the condition), unparsed
//   mode 1: the assignment strArg set, in place when its key is present, otherwise appended
//   mode -1: every assignment of the key of strArg removed
//   other modes: the statement parsed and rebuilt
// Keywords are found only outside double-quoted values. "" when a keyword is missing. At most 100
// assignments are kept; a further new key is dropped.
QString buildUpdateSQL(qint32 intMode, const QString& strSQL, const QString& strArg);

// The number of "=" outside quotes, less the condition's one when there is a WHERE; 0 without "SET". Exact
// while the condition holds one "=".
qint32 countUpdateAssignments(const QString& strSQL);
