/*
 * Keeps up to 100 status watches in a fixed global array, where a slot with user id 0 is free and
 * glngStatusWatchCount tracks used slots. A check pass reads each watched user's current status,
 * shows a box when the watch is due, and frees the slot afterwards. The announcing set keeps a
 * pass started while that box is open from announcing the same user again.
 */
#include "status/statuswatches.h"

#include "db/modBrevantixGets.h"
#include "platform/boxes.h"
#include "session/classDBAdmin.h"
#include "util/statusnames.h"
#include "util/trap.h"

#include <QSet>

std::array<StatusWatch, kStatusWatchSlots> glngStatusWatches;
qint32 glngStatusWatchCount = 0;

namespace {

// The users whose announcement is on screen: a pass inside its box must not announce them again.
QSet<qint32>& announcing() {
    static QSet<qint32> ids;
    return ids;
}

StatusWatch* slotOf(qint32 lngUserID) {
    for (StatusWatch& watch : glngStatusWatches)
        if (watch.userID == lngUserID)
            return &watch;
    return nullptr;
}

// Due when the status moved off the one at setting and, if a particular status is wanted, reached
// it. Example: set at 1 and wanted 0, now 3 is due; set at 1 and wanted 2, now 3 is not.
bool isDue(const StatusWatch& watch, qint32 index) {
    return index != watch.statusAtSet && (watch.wanted == 0 || index == watch.wanted);
}

} // namespace

bool addStatusWatch(qint32 lngUserID, qint32 statusNow, qint32 wanted) {
    if (lngUserID < 1)
        return false;
    if (StatusWatch* watch = slotOf(lngUserID)) {
        watch->statusAtSet = statusNow;
        watch->wanted = wanted;
        return true;
    }
    // A replaced watch keeps its slot and the count, and only a new user takes the first free slot
    // and raises the count.
    StatusWatch* free = slotOf(0);
    if (!free)
        return false;
    *free = {lngUserID, statusNow, wanted};
    ++glngStatusWatchCount;
    return true;
}

bool deleteStatusWatch(qint32 lngUserID) {
    StatusWatch* watch = lngUserID < 1 ? nullptr : slotOf(lngUserID);
    if (!watch)
        return false;
    *watch = {};
    --glngStatusWatchCount;
    return true;
}

void clearStatusWatches() {
    glngStatusWatches = {};
    glngStatusWatchCount = 0;
    announcing().clear();
}

QString statusChangeMessage(const QString& strName, const QString& strStatus) {
    return QStringLiteral("The status of '") + strName + QStringLiteral("' has changed to ") + strStatus;
}

void checkStatusWatches() {
    trapped("checkStatusWatches", [] {
        // When gobjDBAdmin.mbNotifications is off or no slot is in use, the pass ends before any
        // status is read.
        if (!gobjDBAdmin.mbNotifications || glngStatusWatchCount == 0)
            return;
        for (int row = 0; row < kStatusWatchSlots; ++row) {
            // A copy, since other code can rewrite or free this slot while the box below is open.
            const StatusWatch watch = glngStatusWatches[std::size_t(row)];
            if (watch.userID == 0 || announcing().contains(watch.userID))
                continue;
            const QString status = getUserStatusByID(watch.userID);
            if (!isDue(watch, getStatusIndex(status)))
                continue;
            announcing().insert(watch.userID);
            msgBox(statusChangeMessage(getUserName(watch.userID), status), BoxButtons::OK, BoxIcon::Information);
            announcing().remove(watch.userID);
            // Freed only while the slot still holds this user: a Delete during the box freed it already.
            StatusWatch& now = glngStatusWatches[std::size_t(row)];
            if (now.userID == watch.userID) {
                now = {};
                --glngStatusWatchCount;
            }
        }
    });
}
