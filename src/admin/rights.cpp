#include "admin/rights.h"

#include "session/classMyPreferences.h"

bool mayChangePassword(qint32 lngUserID) {
    if (lngUserID < 0)
        return false;
    // Id 0 is the database password; a session reads id 0 before any login too.
    if (lngUserID == 0)
        return isFullAdministrator();
    return lngUserID == gobjMyPreferences.lngUserID || isFullAdministrator();
}
