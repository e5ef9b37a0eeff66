/*
 * Declares the constexpr tables from which both the main window's menus and MainMenus' wanted
 * states are built. Each MenuSpec names a menu and spans its array of MenuItemSpec, and an item
 * may span a nested array as its submenu. Items without a name are separators. Designated
 * initializers let each entry give only what differs from the defaults. Being inline constexpr,
 * each table is one object across translation units, so the spans and the pointers in kPopUpMenus
 * stay valid for the whole run.
 */
#pragma once

#include <span>

// The main window's menus and their items, named by their control names, in the order they are shown. The main
// window builds its menus from these lists; the settings switch the items by these names.

struct MenuItemSpec {
    // A null name makes builtMenuEntries skip the item, so it gets no MainMenus entry and cannot
    // be switched by name.
    const char* name = nullptr; // none for a separator
    // Defaults to "-", so an item left at all defaults, like kSeparator, carries the separator
    // caption.
    const char* caption = "-";
    // Null means no shortcut. MenuItemState has no shortcut field, so a shortcut cannot be
    // switched through MainMenus.
    const char* shortcut = nullptr; // a key sequence in its portable text form
    // Copied into MainMenus as visible = !hidden.
    bool hidden = false;            // there, but not shown
    // Copied into MainMenus as enabled = !disabled.
    bool disabled = false;          // starts disabled
    // Not carried into MenuItemState, whereas checked is, whatever this flag says.
    bool checkable = false;
    bool checked = false;
    // Empty by default. builtMenuEntries walks it recursively right after the item, so nesting of
    // any depth flattens in display order.
    std::span<const MenuItemSpec> submenu = {}; // the item opens these
};

// Unlike MenuItemSpec, name and caption have no defaults. A menu has no enabled or checked flag,
// and its MainMenus entry starts enabled and unchecked.
struct MenuSpec {
    const char* name; // the menu's own control name, carried by its entry in the menu bar too
    const char* caption;
    // Spans one of the static item arrays below, which live for the whole run.
    std::span<const MenuItemSpec> items;
    // The menus given positionally in kMenuBar leave this false; only mnuDebug sets it.
    bool hidden = false; // its entry in the menu bar starts hidden
};

namespace menuitems {

// Null name and caption "-": a shown separator with no MainMenus entry.
inline constexpr MenuItemSpec kSeparator{};
// Same, but starting hidden. Each use here sits beside items that also start hidden.
inline constexpr MenuItemSpec kHiddenSeparator{.hidden = true};

// With the three print items and the hidden separator left out, the shown menu starts as Connect,
// Disconnect, separator, then the two exits.
inline constexpr MenuItemSpec kFile[] = {
    {.name = "mnuConnect", .caption = "&Connect"},
    {.name = "mnuDisconnect", .caption = "&Disconnect"},
    kSeparator,
    {.name = "mnuPrintSetup", .caption = "Print Setup...", .hidden = true},
    {.name = "mnuPrintCurrentForm", .caption = "Print Current Form...", .hidden = true},
    {.name = "mnuPrintLog", .caption = "Print Log File...", .hidden = true},
    kHiddenSeparator,
    {.name = "mnuExitBypass", .caption = "Exit - &Bypass AutoLog"},
    {.name = "mnuExit", .caption = "E&xit"},
};
// mnuSysTray is checkable but starts unchecked. mnuEditMemoList is both hidden and disabled, so
// showing it alone still leaves it greyed.
inline constexpr MenuItemSpec kEdit[] = {
    {.name = "mnuRefresh", .caption = "&Refresh", .shortcut = "F5"},
    kSeparator,
    {.name = "mnuSysTray", .caption = "Keep In &System Tray", .checkable = true},
    kSeparator,
    {.name = "mnuPreferences", .caption = "&Preferences..."},
    {.name = "mnuLocalGroupControls", .caption = "My &Groups..."},
    {.name = "mnuEditMemoList", .caption = "Edit Memo List...", .hidden = true, .disabled = true},
    kSeparator,
    {.name = "mnuChangeDefaultUser", .caption = "Change &Default User..."},
    kSeparator,
    {.name = "mnuClearLogFile", .caption = "Clear &Log File"},
};
// Three checkable items start checked: Status Bar, Bulletin Board and My Messages. mnuCPToolbar
// starts hidden, disabled and not checkable, unlike mnuCPForm. mnuStandard2View here and
// mnuStandardView in the Window menu share a caption but not a name, so each is switched
// separately, and only the Window one carries F12.
inline constexpr MenuItemSpec kView[] = {
    {.name = "mnuTable", .caption = "Open Status &Table", .shortcut = "Ctrl+T"},
    kSeparator,
    {.name = "mnuStatusBar", .caption = "&Status Bar", .checkable = true, .checked = true},
    {.name = "mnuCPToolbar", .caption = "Control Panel - Toolbar", .hidden = true, .disabled = true},
    {.name = "mnuCPForm", .caption = "Control &Panel - Form", .checkable = true},
    {.name = "mnuBulletinBoard",
     .caption = "&Bulletin Board...",
     .shortcut = "Ctrl+B",
     .checkable = true,
     .checked = true},
    {.name = "mnuViewMessages", .caption = "My &Messages...", .shortcut = "Ctrl+M", .checkable = true, .checked = true},
    kSeparator,
    {.name = "mnuStandard2View", .caption = "Standard &View"},
    kSeparator,
    {.name = "mnuVacationCalendar", .caption = "Vacation &Calendar..."},
    {.name = "mnuViewLogFile", .caption = "View &Log File..."},
    kHiddenSeparator,
    {.name = "mnuOpenConsole", .caption = "Open Console", .hidden = true},
};
// The first item of the Action and tray menus only names the current user.
inline constexpr MenuItemSpec kAction[] = {
    {.name = "mnuControlsFor", .caption = "Controls For: ", .disabled = true},
    kSeparator,
    {.name = "mnuIn", .caption = "&In", .shortcut = "Ctrl+I"},
    {.name = "mnuOut", .caption = "&Out", .shortcut = "Ctrl+O"},
    {.name = "mnuDND", .caption = "&Do Not Disturb", .shortcut = "Ctrl+D"},
    {.name = "mnuVacation", .caption = "&Vacation"},
    kSeparator,
    {.name = "mnu15min", .caption = "Back in &15 min."},
    {.name = "mnu30min", .caption = "Back in &30 min."},
    {.name = "mnu1hour", .caption = "Back in 1 &hour"},
    kSeparator,
    {.name = "mnuSetMemo", .caption = "&Set Memo..."},
    {.name = "mnuClearMemo", .caption = "Cl&ear Memo"},
    kSeparator,
    {.name = "mnuSetNotification2", .caption = "Add/Delete Noti&fication..."},
    {.name = "mnuDesktopReminder", .caption = "New Desktop Reminder...", .hidden = true},
    {.name = "mnuBBSPost", .caption = "Post to &Bulletin Board..."},
    kSeparator,
    {.name = "mnuOpenNewMessages", .caption = "Open New &Messages"},
    kSeparator,
    {.name = "mnuNote", .caption = "Send &Note...", .shortcut = "Ctrl+N"},
    {.name = "mnuPhoneMessage", .caption = "Send &Phone Message...", .shortcut = "Ctrl+P"},
    {.name = "mnuVacationRequest", .caption = "Send Vacation &Request...", .shortcut = "Ctrl+R"},
    {.name = "mnuChat", .caption = "Chat...", .hidden = true},
};
// The menu itself starts shown. Batch User Add and Global Memos start hidden, and Global Memos
// also starts disabled.
inline constexpr MenuItemSpec kAdmin[] = {
    {.name = "mnuEditUser", .caption = "&Edit User..."},
    {.name = "mnuBatchUserAdd", .caption = "Batch &User Add...", .hidden = true},
    {.name = "mnuDefaultUserProfile", .caption = "&Default User Profile..."},
    {.name = "mnuGroupControls", .caption = "&Global Groups..."},
    {.name = "mnuGlobalMemos", .caption = "Global &Memos...", .hidden = true, .disabled = true},
    {.name = "mnuBBSManager", .caption = "&Bulletin Board Manager..."},
    {.name = "mnuVacationManager", .caption = "&Vacation Manager..."},
    {.name = "mnuDbControls", .caption = "&System Controls..."},
};
// The submenu of mnuTestModule. Its two named entries and the settings item appear in names()
// right after mnuTestModule.
inline constexpr MenuItemSpec kTestModule[] = {
    {.name = "mnuTestForm", .caption = "Settings..."},
    kSeparator,
    {.name = "mnuStartTesting", .caption = "Start", .shortcut = "Ctrl+Shift+F1"},
    {.name = "mnuStopTesting", .caption = "Stop", .shortcut = "Ctrl+Shift+F2"},
};
// Its items start shown and enabled in MainMenus, but the whole menu starts hidden through
// mnuDebug in kMenuBar, so they are out of reach until that entry is shown. The two checkable
// items start unchecked.
inline constexpr MenuItemSpec kDebug[] = {
    {.name = "mnuCommandPrompt", .caption = "Command Prompt...", .shortcut = "Ctrl+Shift+F5"},
    {.name = "mnuCreateTableTest", .caption = "Create Table Test..."},
    {.name = "mnuNextAvailableFieldID", .caption = "Next Available Field ID..."},
    {.name = "mnuRequiredAddUserWizard", .caption = "Required Add User Wizard..."},
    {.name = "mnuNormalAddUserWizard", .caption = "Normal Add User Wizard..."},
    {.name = "mnuSetDefaultUser", .caption = "Set Default User..."},
    {.name = "mnuDBSetupWizard", .caption = "DB Setup Wizard..."},
    {.name = "mnuDebugWindow", .caption = "Net Listen Window", .shortcut = "Ctrl+Shift+F3", .checkable = true},
    {.name = "mnuViewDebugFile", .caption = "View Debug File"},
    {.name = "mnuStealthMode", .caption = "Stealth Mode", .shortcut = "Ctrl+Shift+F4", .checkable = true},
    {.name = "mnuRegTest", .caption = "Registry Testing..."},
    {.name = "mnuTestModule", .caption = "Test Module", .submenu = kTestModule},
};
// Close and Close All have no shortcut; only Standard View carries one, F12.
inline constexpr MenuItemSpec kWindow[] = {
    {.name = "mnuWindowClose", .caption = "&Close"},
    {.name = "mnuWindowCloseAll", .caption = "Close &All"},
    kSeparator,
    {.name = "mnuStandardView", .caption = "Standard &View", .shortcut = "F12"},
};
// The three help-file items and the separator after them start hidden, so the shown menu begins at
// Current Status.
inline constexpr MenuItemSpec kHelp[] = {
    {.name = "mnuHelpContents", .caption = "Contents...", .hidden = true},
    {.name = "mnuHelpIndex", .caption = "Index...", .hidden = true},
    {.name = "mnuHelpSearch", .caption = "Search...", .hidden = true},
    kHiddenSeparator,
    {.name = "mnuCurrentStatus", .caption = "Current &Status..."},
    kSeparator,
    {.name = "mnuOnlineDocumentation", .caption = "Online Support &Documentation..."},
    {.name = "mnuTechnicalSupport", .caption = "E-mail &Technical Support..."},
    {.name = "mnuAbout", .caption = "&About..."},
};

// Uses mnuSetNotification where the Action menu uses mnuSetNotification2, so the two are switched
// separately. Its Controls For caption lacks the trailing space that the Action and tray captions
// carry.
inline constexpr MenuItemSpec kUserPopUp[] = {
    {.name = "mnuPUControlsFor", .caption = "Controls For:", .disabled = true},
    kSeparator,
    {.name = "mnuPUNote", .caption = "Send Note..."},
    {.name = "mnuPUPhone", .caption = "Send Phone Message..."},
    {.name = "mnuPUChat", .caption = "Chat...", .hidden = true},
    {.name = "mnuPUSendEmailTo", .caption = "Send E-mail to..."},
    kSeparator,
    {.name = "mnuPUIn", .caption = "In"},
    {.name = "mnuPUOut", .caption = "Out"},
    {.name = "mnuPUDND", .caption = "Do Not Disturb"},
    {.name = "mnuPUVacation", .caption = "Vacation"},
    kSeparator,
    {.name = "mnuPUIn15", .caption = "Back in 15 mins."},
    {.name = "mnuPUIn30", .caption = "Back in 30 mins."},
    {.name = "mnuPUIn60", .caption = "Back in 1 hour"},
    kSeparator,
    {.name = "mnuPUSetMemo", .caption = "Set Memo..."},
    {.name = "mnuPUClearMemo", .caption = "Clear Memo"},
    kSeparator,
    {.name = "mnuSetNotification", .caption = "Add/Delete Notification..."},
};
// Its items enter MainMenus like any menu item, after the user pop-up's items.
inline constexpr MenuItemSpec kMessagesPopUp[] = {
    {.name = "mnuMessagesOpen", .caption = "Open..."},
    {.name = "mnuMessagesDelete", .caption = "Delete"},
    kSeparator,
    {.name = "mnuMessagesReply", .caption = "Reply..."},
    {.name = "mnuMessagesForward", .caption = "Forward..."},
};
// Two entries only, switched by the names mnuBBSEdit and mnuBBSDelete.
inline constexpr MenuItemSpec kBBSManagerPopUp[] = {
    {.name = "mnuBBSEdit", .caption = "Edit..."},
    {.name = "mnuBBSDelete", .caption = "Delete..."},
};
// Two entries only, switched by the names mnuVACAedit and mnuVACADelete.
inline constexpr MenuItemSpec kVacationPopUp[] = {
    {.name = "mnuVACAedit", .caption = "Edit..."},
    {.name = "mnuVACADelete", .caption = "Delete"},
};
// Repeats most Action items under mnuSTP names, adding a restore item and the two exits. Because
// the names differ, switching an Action item leaves its tray counterpart as it was.
inline constexpr MenuItemSpec kSysTray[] = {
    {.name = "mnuSTPControlsFor", .caption = "Controls For: ", .disabled = true},
    kSeparator,
    {.name = "mnuSTPIn", .caption = "In"},
    {.name = "mnuSTPOut", .caption = "Out"},
    {.name = "mnuSTPDND", .caption = "Do Not Disturb"},
    {.name = "mnuSTPVacation", .caption = "Vacation"},
    kSeparator,
    {.name = "mnuSTP15Min", .caption = "Back in 15 min."},
    {.name = "mnuSTP30Min", .caption = "Back in 30 min."},
    {.name = "mnuSTP60Min", .caption = "Back in 1 hour"},
    kSeparator,
    {.name = "mnuSTPSetMemo", .caption = "Set Memo..."},
    {.name = "mnuSTPClearMemo", .caption = "Clear Memo"},
    kSeparator,
    {.name = "mnuSTPNotification", .caption = "Add/Delete Notification..."},
    {.name = "mnuSTPDesktopReminder", .caption = "New Desktop Reminder", .hidden = true},
    {.name = "mnuSTPBBSPost", .caption = "Post to Bulletin Board..."},
    kSeparator,
    {.name = "mnuSTPOpenNewMessages", .caption = "Open New Messages"},
    kSeparator,
    {.name = "mnuSTPNote", .caption = "Send Note..."},
    {.name = "mnuSTPPhoneMessage", .caption = "Send Phone Message..."},
    {.name = "mnuSTPVacationRequest", .caption = "Send Vacation Request..."},
    {.name = "mnuSTPChat", .caption = "Chat...", .hidden = true},
    kSeparator,
    {.name = "mnuSTPRestore", .caption = "Restore Brevantix Window"},
    kSeparator,
    {.name = "mnuSTPExitBypass", .caption = "Exit - Bypass AutoLog"},
    {.name = "mnuSTPExit", .caption = "Exit"},
};

// The menu bar, left to right.
inline constexpr MenuSpec kMenuBar[] = {
    {"mnuFile", "&File", kFile},
    {"mnuEdit", "&Edit", kEdit},
    {"mnuView", "&View", kView},
    {"mnuAction", "&Action", kAction},
    {"mnuAdminControls", "Admin &Controls", kAdmin},
    // Shown in debug mode only, which nobody's settings have switched on before the first login.
    {.name = "mnuDebug", .caption = "Debug", .items = kDebug, .hidden = true},
    {"mnuWindow", "&Window", kWindow},
    {"mnuHelp", "&Help", kHelp},
};
// The pop-up menus: of a user in a status table, of a row of the message list, of the bulletin board manager
// and the vacation manager, and the tray icon's menu. Never shown in the menu bar.
inline constexpr MenuSpec kUserPopUpMenu{"mnuPopUpMenu", "User PUM", kUserPopUp};
// The menu's own name and caption get no MainMenus entry, since only the items of pop-up menus are
// added.
inline constexpr MenuSpec kMessagesPopUpMenu{"mnuMessagesPopUp", "Messages PUM", kMessagesPopUp};
inline constexpr MenuSpec kBBSManagerPopUpMenu{"mnuBBSManagerPUM", "BBSManager PUM", kBBSManagerPopUp};
inline constexpr MenuSpec kVacationPopUpMenu{"mnuVACAPopUp", "Vacation PUM", kVacationPopUp};
inline constexpr MenuSpec kSysTrayMenu{"mnuSysTrayMenu", "SysTray PUM", kSysTray};
// Holds pointers to the named menu objects. This order fixes where pop-up items fall in names():
// after all menu-bar entries, user pop-up first, tray menu last.
inline constexpr const MenuSpec* kPopUpMenus[] = {&kUserPopUpMenu, &kMessagesPopUpMenu, &kBBSManagerPopUpMenu,
                                                  &kVacationPopUpMenu, &kSysTrayMenu};

} // namespace menuitems
