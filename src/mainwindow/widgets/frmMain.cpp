/*
 * Builds the main window's menus from the static menu specs and keeps each entry in step with
 * mainMenus. Pop-up menus are built first as direct children of the window but never added to the
 * menu bar, so popUpMenu can find them by name. The menu-bar menus follow. Each named entry then
 * gets its current state, and every later change arrives through the changed signal.
 */
#include "mainwindow/widgets/frmMain.h"

#include "session/mainmenus.h"
#include "session/menuitems.h"

#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

QMenu* namedMenu(QWidget* parent, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(QString::fromUtf8(name));
    // Naming the menu's own action lets showMenuState, which looks up actions by name, also set
    // the state of the menu's entry.
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

void addItems(QMenu* menu, std::span<const MenuItemSpec> items) {
    for (const MenuItemSpec& item : items) {
        if (!item.name) {
            // A spec with no name is a separator, which can still be hidden.
            menu->addSeparator()->setVisible(!item.hidden);
            continue;
        }
        if (!item.submenu.empty()) {
            QMenu* submenu = namedMenu(menu, item.name, item.caption);
            addItems(submenu, item.submenu);
            menu->addMenu(submenu);
            continue;
        }
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setCheckable(item.checkable);
        if (item.shortcut)
            action->setShortcut(QKeySequence(QString::fromUtf8(item.shortcut)));
    }
}

// A menu with its items; the menu's own action (its entry in the menu bar) carries the menu's control name too.
QMenu* buildMenu(QWidget* parent, const MenuSpec& spec) {
    QMenu* menu = namedMenu(parent, spec.name, spec.caption);
    addItems(menu, spec.items);
    return menu;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)) {
    for (const MenuSpec* popUp : menuitems::kPopUpMenus)
        buildMenu(this, *popUp);
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Brevantix - "));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    resize(800, 600);

    for (const MenuSpec& spec : menuitems::kMenuBar)
        menuBar()->addMenu(buildMenu(this, spec));
    for (const QString& name : mainMenus().names())
        showMenuState(name);
    connect(&mainMenus(), &MainMenus::changed, this, &frmMain::showMenuState);
}

void frmMain::showMenuState(const QString& name) {
    const std::optional<MenuItemState> state = mainMenus().item(name);
    QAction* action = findChild<QAction*>(name);
    // A name with no state, or with no action of that name among the window's descendants, is
    // ignored.
    if (!state || !action)
        return;
    action->setEnabled(state->enabled);
    action->setVisible(state->visible);
    action->setText(state->caption);
    action->setChecked(state->checked);
}

QMenu* frmMain::popUpMenu(const char* name) const {
    // Only direct children are searched, so submenus, whose parent is another menu, are never
    // returned.
    return findChild<QMenu*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
}
