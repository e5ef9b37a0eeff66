#pragma once

#include <QString>
#include <QStringList>

// The main window's menu items as the window-free settings code switches them, each named by its control
// name. The main window installs itself; tests install a recorder.
class MainMenus {
public:
    virtual ~MainMenus() = default;
    // Each gives false when the window has no item of that name.
    virtual bool setItemEnabled(const QString& name, bool enabled) = 0;
    virtual bool setItemVisible(const QString& name, bool visible) = 0;
    virtual bool setItemCaption(const QString& name, const QString& caption) = 0;
};

// The installed menus; nullptr while no main window is there.
MainMenus* mainMenus();
void setMainMenus(MainMenus* menus);

// Switch items of the installed menus. Without a main window there is nothing to switch and they succeed;
// with one, an item it lacks makes them fail (the items before it are switched).
bool enableMenuItems(const QStringList& names, bool enabled);
bool showMenuItem(const QString& name, bool visible);
bool setMenuCaptions(const QStringList& names, const QString& caption);
