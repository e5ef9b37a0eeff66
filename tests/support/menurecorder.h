#pragma once

#include "session/mainmenus.h"

#include <QString>

// The main window's menu states as the settings leave them: every test starts and ends with the states the
// menus are built with.
class MenuRecorder {
public:
    MenuRecorder() { mainMenus().reset(); }
    ~MenuRecorder() { mainMenus().reset(); }
    MenuRecorder(const MenuRecorder&) = delete;
    MenuRecorder& operator=(const MenuRecorder&) = delete;

    bool enabled(const QString& name) const { return state(name).enabled; }
    bool visible(const QString& name) const { return state(name).visible; }
    QString caption(const QString& name) const { return state(name).caption; }
    void setAll(bool enabled) const {
        for (const QString& name : mainMenus().names())
            mainMenus().setEnabled(name, enabled);
    }

private:
    static MenuItemState state(const QString& name) { return mainMenus().item(name).value_or(MenuItemState{}); }
};
