/*
 * Keeps the wanted state of each menu entry in a single MainMenus, filled from the static tables
 * in menuitems.h. builtMenuEntries flattens those tables in order: the menu-bar menus first, then
 * each menu's items depth first, then the pop-up menus' items. reset loads that list into a hash
 * keyed by control name, plus an order list. Every setter goes through update, which emits changed
 * only when the state actually moves. The free functions forward to the singleton.
 */
#include "session/mainmenus.h"

#include "session/menuitems.h"

namespace {

QString text(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace

MainMenus::MainMenus() {
    reset();
}

MainMenus& mainMenus() {
    // Built on first call. The private constructor runs reset, so the states are filled before any
    // caller sees them.
    static MainMenus menus;
    return menus;
}

QList<std::pair<QString, MenuItemState>> builtMenuEntries() {
    QList<std::pair<QString, MenuItemState>> entries;
    const std::function<void(std::span<const MenuItemSpec>)> addItems = [&](std::span<const MenuItemSpec> items) {
        for (const MenuItemSpec& item : items) {
            // Separators have no name and get no entry. A named item's submenu entries follow
            // right after it, e.g. mnuTestModule, then mnuTestForm, mnuStartTesting and
            // mnuStopTesting.
            if (item.name)
                entries.append({text(item.name), {!item.disabled, !item.hidden, text(item.caption), item.checked}});
            addItems(item.submenu);
        }
    };
    using namespace menuitems;
    for (const MenuSpec& menu : kMenuBar)
        entries.append({text(menu.name), {true, !menu.hidden, text(menu.caption)}});
    for (const MenuSpec& menu : kMenuBar)
        addItems(menu.items);
    for (const MenuSpec* popUp : kPopUpMenus)
        addItems(popUp->items);
    return entries;
}

void MainMenus::reset() {
    m_items.clear();
    m_order.clear();
    // A name listed twice would appear twice in m_order, while the hash keeps the later state.
    for (const auto& [name, state] : builtMenuEntries()) {
        m_order << name;
        m_items.insert(name, state);
    }
    // Signals go out only after every entry is loaded, so a listener calling item() sees the
    // complete reset state.
    for (const QString& name : m_order)
        emit changed(name);
}

bool MainMenus::update(const QString& name, const std::function<void(MenuItemState&)>& edit) {
    const auto found = m_items.find(name);
    if (found == m_items.end())
        return false;
    const MenuItemState before = *found;
    edit(*found);
    // Setting a value it already has emits nothing, but still returns true.
    if (!(*found == before))
        emit changed(name);
    return true;
}

bool MainMenus::setEnabled(const QString& name, bool enabled) {
    return update(name, [enabled](MenuItemState& s) { s.enabled = enabled; });
}

bool MainMenus::setVisible(const QString& name, bool visible) {
    return update(name, [visible](MenuItemState& s) { s.visible = visible; });
}

bool MainMenus::setCaption(const QString& name, const QString& caption) {
    return update(name, [&caption](MenuItemState& s) { s.caption = caption; });
}

bool MainMenus::setChecked(const QString& name, bool checked) {
    return update(name, [checked](MenuItemState& s) { s.checked = checked; });
}

std::optional<MenuItemState> MainMenus::item(const QString& name) const {
    const auto found = m_items.constFind(name);
    if (found == m_items.constEnd())
        return std::nullopt;
    return *found;
}

bool enableMenuItems(const QStringList& names, bool enabled) {
    for (const QString& name : names)
        if (!mainMenus().setEnabled(name, enabled))
            return false;
    return true;
}

bool showMenuItem(const QString& name, bool visible) {
    return mainMenus().setVisible(name, visible);
}

bool setMenuCaptions(const QStringList& names, const QString& caption) {
    for (const QString& name : names)
        if (!mainMenus().setCaption(name, caption))
            return false;
    return true;
}

bool checkMenuItem(const QString& name, bool checked) {
    return mainMenus().setChecked(name, checked);
}

bool isMenuItemChecked(const QString& name) {
    const std::optional<MenuItemState> state = mainMenus().item(name);
    // An unknown name and an unchecked entry both give false.
    return state && state->checked;
}
