/*
 * Holds the one installed MainMenus, which it does not own, and forwards switches to it by name.
 * While none is installed, each helper returns true and does nothing.
 */
#include "mainwindow/mainmenus.h"

namespace {

MainMenus* g_menus = nullptr;

} // namespace

MainMenus* mainMenus() {
    return g_menus;
}

void setMainMenus(MainMenus* menus) {
    g_menus = menus;
}

bool enableMenuItems(const QStringList& names, bool enabled) {
    // The loop stops at the first name the window lacks; names before it stay switched.
    for (const QString& name : names)
        if (g_menus && !g_menus->setItemEnabled(name, enabled))
            return false;
    return true;
}

bool showMenuItem(const QString& name, bool visible) {
    return !g_menus || g_menus->setItemVisible(name, visible);
}

bool setMenuCaptions(const QStringList& names, const QString& caption) {
    for (const QString& name : names)
        if (g_menus && !g_menus->setItemCaption(name, caption))
            return false;
    return true;
}
