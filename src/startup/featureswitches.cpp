#include "startup/featureswitches.h"

#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/runstate.h"

bool applyFeatureSwitches() {
    const classDBAdmin& a = gobjDBAdmin;
    if (!enableMenuItems({"mnuNote", "mnuPUNote", "mnuSTPNote"}, a.mbEnableNotes) ||
        !enableMenuItems({"mnuPhoneMessage", "mnuPUPhone", "mnuSTPPhoneMessage"}, a.mbEnablePhoneMessages) ||
        !enableMenuItems({"mnuChat", "mnuPUChat", "mnuSTPChat"}, a.mbEnableChat) ||
        !enableMenuItems({"mnuChangeDefaultUser"}, !gbolNoUser && a.mbAllowDUChange))
        return false;

    const QString vacationCaption = a.mbVacationApprovalRequired ? QStringLiteral("Send Vacation &Request...")
                                                                 : QStringLiteral("Add Vacation To &Calendar...");
    if (!setMenuCaptions({"mnuVacationRequest", "mnuSTPVacationRequest"}, vacationCaption) ||
        !enableMenuItems({"mnuVacationCalendar", "mnuVacationManager", "mnuVacationRequest", "mnuSTPVacationRequest"},
                         a.mbEnableVacationSystem))
        return false;

    if (a.mbForceLogFile)
        gobjMyPreferences.mbGenLog = true;
    return enableMenuItems({"mnuSetNotification", "mnuSetNotification2", "mnuSTPNotification"}, a.mbNotifications);
}
