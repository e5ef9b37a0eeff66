#pragma once

#include <span>

// The main window's menus and their items, named by their control names, in the order they are shown. The main
// window builds its menus from these lists; the settings switch the items by these names.

struct MenuItemSpec {
    const char* name;
    const char* caption;
    bool hidden = false; // there, but not shown
    bool checkable = false;
    bool disabled = false; // starts disabled
};

struct MenuSpec {
    const char* name; // the menu's own control name, carried by its entry in the menu bar too
    const char* caption;
    std::span<const MenuItemSpec> items;
};

namespace menuitems {

inline constexpr MenuItemSpec kEdit[] = {
    {"mnuLocalGroupControls", "My &Groups..."},
    {"mnuChangeDefaultUser", "Change &Default User..."},
};
inline constexpr MenuItemSpec kView[] = {
    {"mnuBulletinBoard", "&Bulletin Board...", false, true},
    {"mnuViewMessages", "My &Messages...", false, true},
    {"mnuVacationCalendar", "Vacation &Calendar..."},
};
// The first item of the Action and tray menus only names the current user.
inline constexpr MenuItemSpec kAction[] = {
    {"mnuControlsFor", "Controls For: ", false, false, true},
    {"mnuIn", "&In"},
    {"mnuOut", "&Out"},
    {"mnuDND", "&Do Not Disturb"},
    {"mnuVacation", "&Vacation"},
    {"mnu15min", "Back in &15 min."},
    {"mnu30min", "Back in &30 min."},
    {"mnu1hour", "Back in 1 &hour"},
    {"mnuSetMemo", "&Set Memo..."},
    {"mnuClearMemo", "Cl&ear Memo"},
    {"mnuSetNotification2", "Add/Delete Noti&fication..."},
    {"mnuDesktopReminder", "New Desktop Reminder..."},
    {"mnuBBSPost", "Post to &Bulletin Board..."},
    {"mnuOpenNewMessages", "Open New &Messages"},
    {"mnuNote", "Send &Note..."},
    {"mnuPhoneMessage", "Send &Phone Message..."},
    {"mnuVacationRequest", "Send Vacation &Request..."},
    {"mnuChat", "Chat...", true},
};
inline constexpr MenuItemSpec kAdmin[] = {
    {"mnuBBSManager", "&Bulletin Board Manager..."},
    {"mnuVacationManager", "&Vacation Manager..."},
};
inline constexpr MenuItemSpec kUserPopUp[] = {
    {"mnuPUNote", "Send Note..."},
    {"mnuPUPhone", "Send Phone Message..."},
    {"mnuPUChat", "Chat...", true},
    {"mnuPUSendEmailTo", "Send E-mail to..."},
    {"mnuSetNotification", "Add/Delete Notification..."},
};
inline constexpr MenuItemSpec kSysTray[] = {
    {"mnuSTPControlsFor", "Controls For: ", false, false, true},
    {"mnuSTPIn", "In"},
    {"mnuSTPOut", "Out"},
    {"mnuSTPDND", "Do Not Disturb"},
    {"mnuSTPVacation", "Vacation"},
    {"mnuSTP15Min", "Back in 15 min."},
    {"mnuSTP30Min", "Back in 30 min."},
    {"mnuSTP60Min", "Back in 1 hour"},
    {"mnuSTPSetMemo", "Set Memo..."},
    {"mnuSTPClearMemo", "Clear Memo"},
    {"mnuSTPNotification", "Add/Delete Notification..."},
    {"mnuSTPDesktopReminder", "New Desktop Reminder"},
    {"mnuSTPBBSPost", "Post to Bulletin Board..."},
    {"mnuSTPOpenNewMessages", "Open New Messages"},
    {"mnuSTPNote", "Send Note..."},
    {"mnuSTPPhoneMessage", "Send Phone Message..."},
    {"mnuSTPVacationRequest", "Send Vacation Request..."},
    {"mnuSTPChat", "Chat...", true},
};

// The menu bar, left to right.
inline constexpr MenuSpec kMenuBar[] = {
    {"mnuEdit", "&Edit", kEdit},       {"mnuView", "&View", kView},
    {"mnuAction", "&Action", kAction}, {"mnuAdminControls", "Admin &Controls", kAdmin},
    {"mnuDebug", "Debug", {}},
};
// The pop-up menu of a user in a status table, and the tray icon's menu.
inline constexpr MenuSpec kUserPopUpMenu{"mnuPopUpMenu", "User PUM", kUserPopUp};
inline constexpr MenuSpec kSysTrayMenu{"mnuSysTrayMenu", "SysTray PUM", kSysTray};

} // namespace menuitems
