/*
 * Turns the program's state into menu item changes. currentMenuRuleState gathers the values from
 * gobjDBAdmin, gobjMyPreferences and the switches, and menuRuleChanges builds one rule's list
 * through the Changes builder. applyMenuChanges writes such a list to the live menus, while
 * menuStates folds all the rules onto the built defaults to get the full state without touching
 * any menu. A rule sets only the properties it names, so where two rules touch the same item, the
 * one applied later decides.
 */
#include "startup/menurules.h"

#include "bulletin/postrights.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"

namespace {

// A userID equal to this counts as no user.
constexpr qint32 kNoUser = -1;
// Only this level enables the administration controls; any other nonzero level still counts for
// the pop-up status items.
constexpr qint32 kFullAdmin = 2;

// Keeps at most one change per item name. A later call for the same name overwrites that entry's
// field, so the last value wins, and fields never set stay empty so the appliers leave them alone.
class Changes {
public:
    Changes& enable(const QStringList& names, bool on) {
        for (const QString& name : names)
            entry(name).enabled = on;
        return *this;
    }
    Changes& show(const QString& name, bool on) {
        entry(name).visible = on;
        return *this;
    }
    Changes& caption(const QStringList& names, const QString& text) {
        for (const QString& name : names)
            entry(name).caption = text;
        return *this;
    }
    Changes& check(const QString& name, bool on) {
        entry(name).checked = on;
        return *this;
    }
    QList<MenuChange> list() const { return m_list; }

private:
    // The linear search keeps first-insertion order, which is the order the changes are applied
    // in; a new entry starts with all four properties unset.
    MenuChange& entry(const QString& name) {
        for (MenuChange& change : m_list)
            if (change.name == name)
                return change;
        m_list.append({name, {}, {}, {}, {}});
        return m_list.last();
    }
    QList<MenuChange> m_list;
};

// What a connection enables and its loss disables again.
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

// The items a user has and "<NO USER>" has not.
const QStringList& ownEntries() {
    static const QStringList entries = {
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
    };
    return entries;
}

// The items "<NO USER>" loses besides its own; for a user they keep what the switches gave them.
const QStringList& sharedEntries() {
    static const QStringList entries = {
        "mnuBBSPost",    "mnuPhoneMessage",    "mnuNote",          "mnuVacationRequest",
        "mnuSTPBBSPost", "mnuSTPPhoneMessage", "mnuSTPNote",       "mnuSTPVacationRequest",
        "mnuPUNote",     "mnuPUPhone",         "mnuPUSendEmailTo",
    };
    return entries;
}

const QStringList& popUpStatusEntries() {
    static const QStringList entries = {"mnuPUIn",   "mnuPUOut",  "mnuPUDND",     "mnuPUVacation", "mnuPUIn15",
                                        "mnuPUIn30", "mnuPUIn60", "mnuPUSetMemo", "mnuPUClearMemo"};
    return entries;
}

void connection(Changes& c, bool online) {
    // Connect and Disconnect swap visibility; Preferences is enabled in both states, so it stays
    // usable offline.
    c.show("mnuDisconnect", online).show("mnuConnect", !online).enable(connectedEntries(), online);
    c.enable({"mnuPreferences"}, true);
}

void settings(Changes& c, const MenuRuleState& s) {
    c.enable({"mnuNote", "mnuPUNote", "mnuSTPNote"}, s.enableNotes);
    c.enable({"mnuPhoneMessage", "mnuPUPhone", "mnuSTPPhoneMessage"}, s.enablePhoneMessages);
    c.enable({"mnuChat", "mnuPUChat", "mnuSTPChat"}, s.enableChat);
    // -NoUser disables the default-user change whatever the database allows.
    c.enable({"mnuChangeDefaultUser"}, !s.noUserSwitch && s.allowDefaultUserChange);
    c.caption({"mnuVacationRequest", "mnuSTPVacationRequest"}, s.vacationApprovalRequired
                                                                   ? QStringLiteral("Send Vacation &Request...")
                                                                   : QStringLiteral("Add Vacation To &Calendar..."));
    c.enable({"mnuVacationCalendar", "mnuVacationManager", "mnuVacationRequest", "mnuSTPVacationRequest"},
             s.enableVacationSystem);
    c.enable({"mnuSetNotification", "mnuSetNotification2", "mnuSTPNotification"}, s.notifications);
}

void preferences(Changes& c, const MenuRuleState& s) {
    c.show("mnuDebug", s.debugMode);
    c.enable({"mnuDesktopReminder", "mnuSTPDesktopReminder"}, s.desktopReminders);
    c.enable({"mnuAdminControls"}, s.adminLevel == kFullAdmin);
    // Posting needs the board to be on and permitsPosting to allow the admin level under the
    // board's permissions.
    c.enable({"mnuBBSPost", "mnuSTPBBSPost"}, s.bulletinBoard && permitsPosting(s.bulletinPermissions, s.adminLevel));
    c.enable({"mnuBBSManager", "mnuBulletinBoard"}, s.bulletinBoard);
    const bool user = s.userID != kNoUser;
    c.enable(ownEntries(), user);
    // For a user, sharedEntries get no change here, so the Settings rule's choices stay; with
    // notes on, mnuNote stays enabled for a user and is disabled for no user.
    if (!user)
        c.enable(sharedEntries(), false);
}

void userPopUp(Changes& c, const MenuRuleState& s) {
    c.caption({"mnuPUControlsFor"}, QStringLiteral("Controls For: ") + s.popUpTarget);
    // Enabled for the user's own entry or for any nonzero admin level, so level 1 may also set
    // another user's status.
    c.enable(popUpStatusEntries(), s.popUpTarget == s.defaultUser || s.adminLevel != 0);
    c.enable({"mnuPUSendEmailTo"}, s.userID != kNoUser && s.sendEmailToEnabled && s.popUpTargetHasEmail);
}

// operator[] creates an item that is not yet in the map with a default state before the change is
// merged into it.
void apply(QHash<QString, MenuItemState>& states, const QList<MenuChange>& changes) {
    for (const MenuChange& change : changes) {
        MenuItemState& state = states[change.name];
        if (change.enabled)
            state.enabled = *change.enabled;
        if (change.visible)
            state.visible = *change.visible;
        if (change.caption)
            state.caption = *change.caption;
        if (change.checked)
            state.checked = *change.checked;
    }
}

} // namespace

// popUpTarget and popUpTargetHasEmail are not set here, so they keep MenuRuleState's defaults.
MenuRuleState currentMenuRuleState(bool connected) {
    const classDBAdmin& a = gobjDBAdmin;
    const classMyPreferences& p = gobjMyPreferences;
    MenuRuleState s;
    s.connected = connected;
    s.noUserSwitch = gbolNoUser;
    s.enableNotes = a.mbEnableNotes;
    s.enablePhoneMessages = a.mbEnablePhoneMessages;
    s.enableChat = a.mbEnableChat;
    s.allowDefaultUserChange = a.mbAllowDUChange;
    s.vacationApprovalRequired = a.mbVacationApprovalRequired;
    s.enableVacationSystem = a.mbEnableVacationSystem;
    s.notifications = a.mbNotifications;
    s.bulletinBoard = a.mbBBS;
    s.bulletinPermissions = a.intBBSPermissions;
    s.sendEmailToEnabled = a.bolSendEmailToEnabled;
    s.defaultUser = p.strDefaultUser;
    s.userID = p.lngUserID;
    s.adminLevel = p.intAdmin;
    s.debugMode = p.mbEnableDebug;
    s.desktopReminders = p.mbDesktopReminders;
    s.systemTray = p.mbSystemTray;
    return s;
}

QList<MenuChange> menuRuleChanges(MenuRule rule, const MenuRuleState& state) {
    Changes c;
    switch (rule) {
    // The states the window starts with; of these, only the tray item's check mark follows a
    // preference.
    case MenuRule::WindowLoad:
        c.enable({"mnuGlobalMemos", "mnuEditMemoList"}, false);
        c.show("mnuDesktopReminder", false).show("mnuSTPDesktopReminder", false);
        c.check("mnuSysTray", state.systemTray);
        break;
    case MenuRule::Connected:
        connection(c, true);
        break;
    case MenuRule::Offline:
        connection(c, false);
        break;
    case MenuRule::Settings:
        settings(c, state);
        break;
    case MenuRule::Login:
        c.caption({"mnuSTPControlsFor", "mnuControlsFor"}, QStringLiteral("Controls For: ") + state.defaultUser);
        break;
    case MenuRule::Preferences:
        preferences(c, state);
        break;
    case MenuRule::UserPopUp:
        userPopUp(c, state);
        break;
    }
    return c.list();
}

// Starts from the menus as built, then replays the rules in a connected login's order. Offline
// comes last when not connected, so its disables win: for a full admin offline, mnuAdminControls
// is enabled by Preferences and then disabled. The pop-up rule is applied only when a target is
// named.
QHash<QString, MenuItemState> menuStates(const MenuRuleState& state) {
    QHash<QString, MenuItemState> states;
    for (const auto& [name, built] : builtMenuEntries())
        states.insert(name, built);
    for (MenuRule rule :
         {MenuRule::WindowLoad, MenuRule::Connected, MenuRule::Settings, MenuRule::Login, MenuRule::Preferences})
        apply(states, menuRuleChanges(rule, state));
    if (!state.connected)
        apply(states, menuRuleChanges(MenuRule::Offline, state));
    if (!state.popUpTarget.isEmpty())
        apply(states, menuRuleChanges(MenuRule::UserPopUp, state));
    return states;
}

bool applyMenuRule(MenuRule rule, const MenuRuleState& state) {
    return applyMenuChanges(menuRuleChanges(rule, state));
}

bool applyMenuChanges(const QList<MenuChange>& changes) {
    MainMenus& menus = mainMenus();
    for (const MenuChange& change : changes) {
        // An unknown name stops the loop with false; the changes before it stay applied and the
        // rest are skipped.
        if (!menus.item(change.name))
            return false;
        if (change.enabled)
            menus.setEnabled(change.name, *change.enabled);
        if (change.visible)
            menus.setVisible(change.name, *change.visible);
        if (change.caption)
            menus.setCaption(change.name, *change.caption);
        if (change.checked)
            menus.setChecked(change.name, *change.checked);
    }
    return true;
}
