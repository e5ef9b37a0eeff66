/*
 * Holds the administrator settings in gobjDBAdmin within the bounds of their field descriptors.
 * The single values come first; a default that cannot be applied to a port or to the size warning
 * stops the pass there. Then six number-and-unit pairs are checked against the minimum and maximum
 * pairs of their two fields, each compared through a total in one common unit (seconds or days).
 */
#include "startup/adminbounds.h"

#include "dictionary/adminfields.h"
#include "session/classDBAdmin.h"
#include "startup/settingsbounds.h"
#include "util/timeunits.h"

#include <limits>

namespace {

// The sync-time pair's units span both families (minutes to years), so it is totalled in seconds throughout.
qint32 toSecondsAcross(qint32 number, qint32 factor) {
    // Seconds up to hours convert directly; larger units go through days. A total above the qint32
    // range becomes 0: 24855 days give 2147472000 seconds and pass, while 24856 days give
    // 2147558400 and total 0.
    if (factor >= tfSeconds && factor <= tfHours)
        return toSeconds(number, factor);
    const qint64 seconds = qint64(toDays(number, factor)) * 86400;
    return seconds <= std::numeric_limits<qint32>::max() ? qint32(seconds) : 0;
}

// The references point into gobjDBAdmin, so holdPairInBounds corrects the live values; the
// descriptors give the bounds, and total puts both sides in one unit for comparing.
struct BoundedPair {
    qint32& number;
    qint32& factor;
    const classTableFields& numberField;
    const classTableFields& factorField;
    PairTotal total;
};

} // namespace

bool boundAdminSettings() {
    classDBAdmin& a = gobjDBAdmin;
    // The scroll value is bounded before the checks that can return early, so it is corrected even
    // when a later default fails.
    holdInBounds(a.lngBBSScroll, fieldA44);
    if (!holdInBoundsOrDefault(a.lngUDPPort, fieldA24) || !holdInBoundsOrDefault(a.lngTCPPort, fieldA25) ||
        !holdInBoundsOrDefault(a.lngDBSizeWarning, fieldA67))
        return false;
    holdInBounds(a.intRandomInterval, fieldA39);
    holdInBounds(a.lngMaxNotifications, fieldA58);

    const BoundedPair pairs[] = {
        {a.intDataRefreshMinNumber, a.intDataRefreshMinFactor, fieldA15, fieldA16, toSeconds},
        {a.intAutoDeleteMaxNumber, a.intAutoDeleteMaxFactor, fieldA3, fieldA4, toDays},
        {a.lngAutoDeleteFrequencyNumberMax, a.intAutoDeleteFrequencyFactorMax, fieldA50, fieldA51, toDays},
        {a.lngAutoClearNumber, a.intAutoClearFactor, fieldA47, fieldA48, toDays},
        {a.lngAutoClearFrequencyNumber, a.intAutoClearFrequencyFactor, fieldA52, fieldA53, toDays},
        {a.lngSyncComputerTimeNumber, a.intSyncComputerTimeFactor, fieldA71, fieldA72, toSecondsAcross},
    };
    // The pairs are bounded in table order, each on its own; no pair's result feeds another.
    for (const BoundedPair& p : pairs)
        holdPairInBounds(p.number, p.factor, minimumPair(p.numberField, p.factorField),
                         maximumPair(p.numberField, p.factorField), p.total);
    return true;
}
