#pragma once

#include <QtGlobal>

// Empties a stored password: for id 0 the database password in the open database's settings row (the one
// whose id is classDBAdmin.strDatabaseID), for any other id the user's own. The result of executeSQL, which
// shows its own error box; false when the statement could not be built. The settings in memory are left as
// they are.
bool clearPassword(qint32 lngUserID);

// Switches a user's password option (E4) off; the result of executeSQL, false when the statement could not be
// built. The shared recordsets show it from their next requery.
bool clearPasswordOption(qint32 lngUserID);

// The refresh timer's connection check: nothing to check, always true.
bool checkDBConnection();
