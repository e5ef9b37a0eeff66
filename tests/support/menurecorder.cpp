/*
 * Keeps a table of named menu items, each with enabled, visible and caption state, and installs
 * itself as the main menus while it lives. The setters change a known item and return true; for an
 * unknown name they add the name to missing and return false, leaving the table as it was.
 * settingsMenuItems supplies the names a recorder can be built with.
 */
#include "support/menurecorder.h"

MenuRecorder::MenuRecorder(const QStringList& names) {
    // Every name starts as a default Item, so a repeated name still yields one entry.
    for (const QString& name : names)
        items.insert(name, Item());
    setMainMenus(this);
}

MenuRecorder::~MenuRecorder() {
    // Uninstalls only when it is still the installed one, so a recorder installed after this one
    // is not cleared.
    if (mainMenus() == this)
        setMainMenus(nullptr);
}

bool MenuRecorder::setItemEnabled(const QString& name, bool enabled) {
    if (!items.contains(name))
        return missing.insert(name), false;
    items[name].enabled = enabled;
    return true;
}

bool MenuRecorder::setItemVisible(const QString& name, bool visible) {
    if (!items.contains(name))
        return missing.insert(name), false;
    items[name].visible = visible;
    return true;
}

bool MenuRecorder::setItemCaption(const QString& name, const QString& caption) {
    if (!items.contains(name))
        return missing.insert(name), false;
    items[name].caption = caption;
    return true;
}

void MenuRecorder::setAll(bool enabled) {
    // Only the enabled flag changes; visible and caption keep their values.
    for (Item& item : items)
        item.enabled = enabled;
}

QStringList settingsMenuItems() {
    return {"mnuNote",
            "mnuPhoneMessage",
            "mnuVacationRequest",
            "mnuChat",
            "mnuSetNotification2",
            "mnuVacationManager",
            "mnuVacationCalendar",
            "mnuChangeDefaultUser",
            "mnuPUNote",
            "mnuPUPhone",
            "mnuPUChat",
            "mnuSetNotification",
            "mnuSTPNote",
            "mnuSTPPhoneMessage",
            "mnuSTPVacationRequest",
            "mnuSTPChat",
            "mnuSTPNotification",
            "mnuDebug",
            "mnuDesktopReminder",
            "mnuSTPDesktopReminder",
            "mnuAdminControls",
            "mnuBBSPost",
            "mnuSTPBBSPost",
            "mnuBBSManager",
            "mnuBulletinBoard",
            "mnuLocalGroupControls",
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
            "mnuSTPOpenNewMessages",
            "mnuPUSendEmailTo"};
}
