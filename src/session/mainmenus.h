#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>

// What the settings want of one entry of the main window's menus: an item, or a whole menu.
struct MenuItemState {
    bool enabled = true;
    bool visible = true;
    QString caption;
    bool checked = false;
    bool operator==(const MenuItemState&) const = default;
};

// The wanted state of every entry of the main window's menus (session/menuitems.h), kept whether a main window
// is up or not. The settings switch entries here by their control names; a main window shows the states and
// follows `changed`.
class MainMenus : public QObject {
    Q_OBJECT
public:
    // Each gives false for a name that is not an entry of the main window's menus.
    bool setEnabled(const QString& name, bool enabled);
    bool setVisible(const QString& name, bool visible);
    bool setCaption(const QString& name, const QString& caption);
    bool setChecked(const QString& name, bool checked);

    std::optional<MenuItemState> item(const QString& name) const;
    // The control names of every entry: the menus, then their items.
    QStringList names() const { return m_order; }
    // Every entry back to how the menus are built.
    void reset();

signals:
    void changed(const QString& name);

private:
    friend MainMenus& mainMenus();
    MainMenus();
    bool update(const QString& name, const std::function<void(MenuItemState&)>& edit);

    QHash<QString, MenuItemState> m_items;
    QStringList m_order;
};

MainMenus& mainMenus();

// Every entry as the menus are built, in the order of names().
QList<std::pair<QString, MenuItemState>> builtMenuEntries();

// Switch entries in order; an unknown name fails the call, and the entries before it stay switched.
bool enableMenuItems(const QStringList& names, bool enabled);
bool showMenuItem(const QString& name, bool visible);
bool setMenuCaptions(const QStringList& names, const QString& caption);
bool checkMenuItem(const QString& name, bool checked);
// Whether the entry carries its check mark; false for an unknown name.
bool isMenuItemChecked(const QString& name);
