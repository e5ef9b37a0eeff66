/*
 * Decides the bulletin board's rights from the session globals: posting needs the board switch, a
 * session user other than kNoUser and permitsPosting's level table, and changing a post needs a
 * matching creator or the full-administrator check.
 */
#include "bulletin/postrights.h"

#include "db/adminlevel.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"

namespace {

constexpr qint32 kNoUser = -1;
constexpr qint32 kSystem = 0;

} // namespace

bool permitsPosting(qint32 intBBSPermissions, qint32 intAdmin) {
    switch (intBBSPermissions) {
    case 0:
        return true;
    case 1:
        return intAdmin == kAdminPartial || intAdmin == kAdminFull;
    case 2:
        return intAdmin == kAdminFull;
    default:
        return false;
    }
}

bool mayPostBulletin() {
    return gobjDBAdmin.mbBBS && gobjMyPreferences.lngUserID != kNoUser &&
           permitsPosting(gobjDBAdmin.intBBSPermissions, gobjMyPreferences.intAdmin);
}

bool mayManageBulletinBoard() {
    return isFullAdministrator();
}

bool mayChangeBulletinPost(qint32 lngCreatorID) {
    if (lngCreatorID == kSystem)
        return false;
    // The positive check keeps a creator of -1 from matching a session whose user is also -1.
    const bool author = lngCreatorID > kSystem && lngCreatorID == gobjMyPreferences.lngUserID;
    return author || isFullAdministrator();
}
