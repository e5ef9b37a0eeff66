#include "startup/applyPreferences.h"

#include "bulletin/postrights.h"
#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "startup/registry.h"
#include "startup/settingsbounds.h"
#include "startup/startupports.h"
#include "startup/useraccount.h"
#include "util/timeunits.h"
#include "util/trap.h"

namespace {

constexpr qint32 kNoUser = -1;
constexpr qint32 kFullAdmin = 2;

// A failed write leaves the entry as it was; it is tried again at the next application.
void keepStartAtLoginInStep(bool bolStart) {
    const bool present = isStartWithWindows();
    if (bolStart && !present)
        addStartWithWindows();
    else if (!bolStart && present)
        removeStartWithWindows();
}

void holdRefreshInBounds(classMyPreferences& p, const classDBAdmin& a) {
    const TimePair minimum = a.mbDataRefreshMin ? TimePair{a.intDataRefreshMinNumber, a.intDataRefreshMinFactor}
                                                : minimumPair(fieldDataRefreshNumber, fieldDataRefreshFactor);
    const int replaced = holdPairInBounds(p.lngDataRefreshNumber, p.intDataRefreshFactor, minimum,
                                          maximumPair(fieldDataRefreshNumber, fieldDataRefreshFactor), toSeconds);
    for (int n = 0; n < replaced; ++n)
        programControl().calcRefresh();
}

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

bool switchBulletinBoardMenus(const classDBAdmin& a, qint32 intAdmin) {
    return enableMenuItems({"mnuBBSPost", "mnuSTPBBSPost"}, a.mbBBS && permitsPosting(a.intBBSPermissions, intAdmin)) &&
           enableMenuItems({"mnuBBSManager", "mnuBulletinBoard"}, a.mbBBS);
}

// "<NO USER>" gets none of the personal items; any other user gets the status items back, while the note,
// phone-message, vacation, posting and e-mail items stay as the settings load and the bulletin board rules
// left them.
bool switchPersonalMenus(qint32 lngUserID) {
    const QStringList ownItems = {"mnuLocalGroupControls",
                                  "mnuViewMessages",
                                  "mnuIn",
                                  "mnuOut",
                                  "mnuDND",
                                  "mnuVacation",
                                  "mnu15min",
                                  "mnu30min",
                                  "mnu1hour",
                                  "mnuSetMemo",
                                  "mnuClearMemo",
                                  "mnuOpenNewMessages",
                                  "mnuSTPIn",
                                  "mnuSTPOut",
                                  "mnuSTPDND",
                                  "mnuSTPVacation",
                                  "mnuSTP15Min",
                                  "mnuSTP30Min",
                                  "mnuSTP60Min",
                                  "mnuSTPSetMemo",
                                  "mnuSTPClearMemo",
                                  "mnuSTPOpenNewMessages"};
    if (lngUserID != kNoUser)
        return enableMenuItems(ownItems, true);
    const QStringList sharedItems = {"mnuBBSPost",    "mnuPhoneMessage",    "mnuNote",         "mnuVacationRequest",
                                     "mnuSTPBBSPost", "mnuSTPPhoneMessage", "mnuSTPNote",      "mnuSTPVacationRequest",
                                     "mnuPUNote",     "mnuPUPhone",         "mnuPUSendEmailTo"};
    return enableMenuItems(ownItems, false) && enableMenuItems(sharedItems, false);
}

} // namespace

bool applyPreferences() {
    return trapped("applyPreferences", false, [] {
        classMyPreferences& p = gobjMyPreferences;
        const classDBAdmin& a = gobjDBAdmin;
        loadUserAccountPreferences(p.lngUserID);
        keepStartAtLoginInStep(p.mbStartWithWindows);
        if (!p.strLogFilePath.endsWith(QStringLiteral(".txt"), Qt::CaseSensitive))
            p.strLogFilePath += QStringLiteral(".txt");
        holdRefreshInBounds(p, a);
        holdAutoDeleteInBounds(p, a);
        holdInBounds(p.intMaxNamesPerScreen, fieldMaxNamesPerScreen);
        holdInBounds(p.intMaxNamesPerScreenVC, fieldMaxNamesVCPerScreen);
        holdInBounds(p.intMaxMessagesPerScreen, fieldMaxMessagesPerScreen);
        holdInBounds(p.lngMaxLogFileSize, fieldMaxLogFileSize);
        if (a.intPasswordSettings == 1)
            p.mbEnablePassword = true;
        else if (a.intPasswordSettings == 2)
            p.mbEnablePassword = false;
        if (!showMenuItem(QStringLiteral("mnuDebug"), p.mbEnableDebug))
            return false;
        if (a.mbSplashScreen)
            p.mbSplash = true;
        setNameSortField(p.mbNameLastFirst);
        return enableMenuItems({"mnuDesktopReminder", "mnuSTPDesktopReminder"}, p.mbDesktopReminders) &&
               enableMenuItems({"mnuAdminControls"}, p.intAdmin == kFullAdmin) &&
               switchBulletinBoardMenus(a, p.intAdmin) && switchPersonalMenus(p.lngUserID);
    });
}
