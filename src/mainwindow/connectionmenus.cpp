/*
 * Applies the Connected or Offline menu rule to the menus, with the matching current state.
 */
#include "mainwindow/connectionmenus.h"

#include "startup/menurules.h"

bool applyConnectedMenus() {
    return applyMenuRule(MenuRule::Connected, currentMenuRuleState(true));
}

bool applyOfflineMenus() {
    return applyMenuRule(MenuRule::Offline, currentMenuRuleState(false));
}
