#include "mainwindow/connectionmenus.h"

#include "session/mainmenus.h"

namespace {

const QStringList& connectedEntries() {
    static const QStringList entries = {
        "mnuEdit",
        "mnuView",
        "mnuAction",
        "mnuAdminControls",
        "mnuDebug",
        "mnuExitBypass",
        "mnuRefresh",
        "mnuSysTray",
        "mnuLocalGroupControls",
        "mnuEditMemoList",
        "mnuChangeDefaultUser",
        "mnuStandardView",
        "mnuSTPIn",
        "mnuSTPOut",
        "mnuSTPDND",
        "mnuSTPVacation",
        "mnuSTP15Min",
        "mnuSTP30Min",
        "mnuSTP60Min",
        "mnuSTPSetMemo",
        "mnuSTPClearMemo",
        "mnuSTPNotification",
        "mnuSTPBBSPost",
        "mnuSTPOpenNewMessages",
        "mnuSTPNote",
        "mnuSTPPhoneMessage",
        "mnuSTPVacationRequest",
        "mnuSTPChat",
        "mnuSTPExitBypass",
    };
    return entries;
}

bool showConnect(bool online) {
    return showMenuItem(QStringLiteral("mnuDisconnect"), online) && showMenuItem(QStringLiteral("mnuConnect"), !online);
}

} // namespace

bool applyConnectedMenus() {
    return showConnect(true) && enableMenuItems(connectedEntries(), true) &&
           enableMenuItems({QStringLiteral("mnuPreferences")}, true);
}

bool applyOfflineMenus() {
    return showConnect(false) && enableMenuItems(connectedEntries(), false) &&
           enableMenuItems({QStringLiteral("mnuPreferences")}, true);
}
