#pragma once

#include "session/mainmenus.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>

// What the main window's menus depend on: the connection, the database-wide switches, the current user with the
// rights and preferences of the user, and the status-table row the user pop-up was opened on.
struct MenuRuleState {
    bool connected = false;
    bool noUserSwitch = false; // started with -NoUser
    bool enableNotes = false;
    bool enablePhoneMessages = false;
    bool enableChat = false;
    bool allowDefaultUserChange = false;
    bool vacationApprovalRequired = false;
    bool enableVacationSystem = false;
    bool notifications = false;
    bool bulletinBoard = false;
    qint32 bulletinPermissions = 0;
    bool sendEmailToEnabled = false;
    QString defaultUser;
    qint32 userID = 0; // -1 for "<NO USER>"
    qint32 adminLevel = 0;
    bool debugMode = false;
    bool desktopReminders = false;
    bool systemTray = false;
    // The user pop-up: the clicked row's name and whether that user has an e-mail address.
    QString popUpTarget;
    bool popUpTargetHasEmail = false;
};

// The state of the session now (gobjDBAdmin, gobjMyPreferences, the -NoUser switch), with the given connection.
MenuRuleState currentMenuRuleState(bool connected);

// One entry's change; the fields a rule does not name stay unset.
struct MenuChange {
    QString name;
    std::optional<bool> enabled;
    std::optional<bool> visible;
    std::optional<QString> caption;
    std::optional<bool> checked;
};

// The moments the menus change at, each with its own set of entries.
enum class MenuRule {
    WindowLoad,  // once, when the main window loads
    Connected,   // a connection is made
    Offline,     // the connection is closed or lost
    Settings,    // the database-wide switches are loaded
    Login,       // the current user is logged in
    Preferences, // the preferences are applied
    UserPopUp,   // the user pop-up is about to open on a status-table row
};

QList<MenuChange> menuRuleChanges(MenuRule rule, const MenuRuleState& state);

// Every entry as the menus stand in that state: the built menus, then the load, and the rules of a connection,
// the settings, the login and the preferences in that order; offline, the offline rule last. The user pop-up's
// rule comes on top when a target is given.
QHash<QString, MenuItemState> menuStates(const MenuRuleState& state);

// Switches the entries of mainMenus(); false when one is not an entry of the menus.
bool applyMenuChanges(const QList<MenuChange>& changes);
bool applyMenuRule(MenuRule rule, const MenuRuleState& state);
