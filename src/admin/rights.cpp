#include "admin/rights.h"

#include "session/classMyPreferences.h"

bool mayChangePassword(qint32 lngUserID) {
    if (lngUserID < 0)
        return false;
    return lngUserID == gobjMyPreferences.lngUserID || isFullAdministrator();
}
