#include "mainwindow/widgets/frmMain.h"

#include "session/mainmenus.h"
#include "session/menuitems.h"

#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

// A menu with its items; the menu's own action (its entry in the menu bar) carries the menu's control name too.
QMenu* buildMenu(QWidget* parent, const MenuSpec& spec) {
    auto* menu = new QMenu(QString::fromUtf8(spec.caption), parent);
    menu->setObjectName(QString::fromUtf8(spec.name));
    menu->menuAction()->setObjectName(QString::fromUtf8(spec.name));
    for (const MenuItemSpec& item : spec.items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setCheckable(item.checkable);
    }
    return menu;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_userPopUp(buildMenu(this, menuitems::kUserPopUpMenu)),
      m_trayMenu(buildMenu(this, menuitems::kSysTrayMenu)) {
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
    if (!state || !action)
        return;
    action->setEnabled(state->enabled);
    action->setVisible(state->visible);
    action->setText(state->caption);
}
