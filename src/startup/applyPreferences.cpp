/*
 * Runs the whole preference fit as one trapped step. The account's values load first, then the
 * start-at-login and log path fixes, then the bounds, the administrators' overrides and the menu
 * rule. The bounds act on the values just loaded, and the menu rule reads the preferences as they
 * stand at the end.
 */
#include "startup/applyPreferences.h"

#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "startup/loginfiles.h"
#include "startup/menurules.h"
#include "startup/settingsbounds.h"
#include "startup/startupports.h"
#include "startup/useraccount.h"
#include "util/timeunits.h"
#include "util/trap.h"

namespace {

// The refresh minimum is the administrators' pair when mbDataRefreshMin is set and the
// dictionary's otherwise; the maximum is always the dictionary's. Both sides are compared in
// seconds.
void holdRefreshInBounds(classMyPreferences& p, const classDBAdmin& a) {
    const TimePair minimum = a.mbDataRefreshMin ? TimePair{a.intDataRefreshMinNumber, a.intDataRefreshMinFactor}
                                                : minimumPair(fieldDataRefreshNumber, fieldDataRefreshFactor);
    const int replaced = holdPairInBounds(p.lngDataRefreshNumber, p.intDataRefreshFactor, minimum,
                                          maximumPair(fieldDataRefreshNumber, fieldDataRefreshFactor), toSeconds);
    // calcRefresh runs as many times as the count holdPairInBounds returns, so a count of 0 leaves
    // the refresh timing alone.
    for (int n = 0; n < replaced; ++n)
        programControl().calcRefresh();
}

// An administrators' age maximum also forces AutoDelete on. Age and frequency keep the
// dictionary's minimum; each maximum is the administrators' pair when its flag is set and the
// dictionary's otherwise, compared in days.
void holdAutoDeleteInBounds(classMyPreferences& p, const classDBAdmin& a) {
    if (a.mbAutoDeleteMax)
        p.mbAutoDelete = true;
    const TimePair age = a.mbAutoDeleteMax ? TimePair{a.intAutoDeleteMaxNumber, a.intAutoDeleteMaxFactor}
                                           : maximumPair(fieldE20, fieldE21);
    holdPairInBounds(p.lngAutoDeleteNumber, p.intAutoDeleteFactor, minimumPair(fieldE20, fieldE21), age, toDays);

    const TimePair frequency = a.mbAutoDeleteFrequencyMax
                                   ? TimePair{a.lngAutoDeleteFrequencyNumberMax, a.intAutoDeleteFrequencyFactorMax}
                                   : maximumPair(fieldE22, fieldE23);
    holdPairInBounds(p.lngAutoDeleteFrequencyNumber, p.intAutoDeleteFrequencyFactor, minimumPair(fieldE22, fieldE23),
                     frequency, toDays);
}

} // namespace

bool applyPreferences() {
    return trapped("applyPreferences", false, [] {
        classMyPreferences& p = gobjMyPreferences;
        const classDBAdmin& a = gobjDBAdmin;
        loadUserAccountPreferences(p.lngUserID);
        keepStartAtLoginInStep(p.mbStartWithWindows);
        // The test is case-sensitive: "log.TXT" does not match, so it becomes "log.TXT.txt".
        if (!p.strLogFilePath.endsWith(QStringLiteral(".txt"), Qt::CaseSensitive))
            p.strLogFilePath += QStringLiteral(".txt");
        holdRefreshInBounds(p, a);
        holdAutoDeleteInBounds(p, a);
        holdInBounds(p.intMaxNamesPerScreen, fieldMaxNamesPerScreen);
        holdInBounds(p.intMaxNamesPerScreenVC, fieldMaxNamesVCPerScreen);
        holdInBounds(p.intMaxMessagesPerScreen, fieldMaxMessagesPerScreen);
        holdInBounds(p.lngMaxLogFileSize, fieldMaxLogFileSize);
        // Policy 1 forces the password on and 2 forces it off; any other value leaves the user's
        // own choice.
        if (a.intPasswordSettings == 1)
            p.mbEnablePassword = true;
        else if (a.intPasswordSettings == 2)
            p.mbEnablePassword = false;
        // The splash can only be forced on; a false mbSplashScreen leaves the user's setting as it
        // is.
        if (a.mbSplashScreen)
            p.mbSplash = true;
        setNameSortField(p.mbNameLastFirst);
        // The state is taken after all the adjustments above, so the Preferences rule sees the
        // fitted values; that rule does not read the connected flag.
        return applyMenuRule(MenuRule::Preferences, currentMenuRuleState(false));
    });
}
