/*
 * Decides whether the logged-in user is a full administrator by checking both the level cached in
 * the session and the level stored in the database at the time of the call.
 */
#include "db/adminlevel.h"

#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

namespace {

qint32 storedAdminLevel(qint32 lngUserID) {
    return trapped("storedAdminLevel", kAdminNone, [&] {
        Recordset rs = querySQL(QStringLiteral("SELECT ") + fieldE1.strName + QStringLiteral(" FROM ") +
                                tableE.strName + QStringLiteral(" WHERE ") + fieldE3.strName + QStringLiteral(" = ") +
                                sqlNumber(fieldE3, lngUserID));
        // A missing user row, or a stored value that does not decode to a 32-bit integer, counts
        // as no administrative level.
        if (!rs.isOpen() || rs.eof())
            return kAdminNone;
        return decodeFromDB(rs.field(fieldE1.strName), fieldE1.lngID).toInt32().value_or(kAdminNone);
    });
}

} // namespace

bool isFullAdministrator() {
    const qint32 id = gobjMyPreferences.lngUserID;
    // The session checks come first, so the database is queried only for a user id of 1 or more
    // whose session level is already full.
    return id >= 1 && gobjMyPreferences.intAdmin == kAdminFull && storedAdminLevel(id) == kAdminFull;
}
