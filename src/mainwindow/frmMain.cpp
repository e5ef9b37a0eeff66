/*
 * Builds the main window: an MDI area as the central widget, five menus in the menu bar and two
 * pop-up menus kept for later. Every item is a QAction whose object name is its control name. The
 * setters find items by that name with a recursive findChild, so an item in a pop-up menu is
 * reached the same way as one in the menu bar. Each setter reports false when no child has the
 * name. Once everything is built, the constructor installs the window as the MainMenus used by
 * enableMenuItems and the other helpers. The destructor uninstalls it only while it is still the
 * one installed.
 */
#include "mainwindow/frmMain.h"

#include <QIcon>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>

namespace {

// One menu item: control name and caption; hidden items are there but not shown.
struct MenuItem {
    // Fields in aggregate order, so {"name", "caption", false, true} gives a shown, checkable
    // item.
    const char* name;
    const char* caption;
    // A hidden item still exists as a named QAction, so the settings code can find it and show it
    // later.
    bool hidden = false;
    bool checkable = false;
};

// Adds the items in list order; the caption's ampersand marks the access key.
void addItems(QMenu* menu, std::initializer_list<MenuItem> items) {
    for (const MenuItem& item : items) {
        QAction* action = menu->addAction(QString::fromUtf8(item.caption));
        action->setObjectName(QString::fromUtf8(item.name));
        action->setVisible(!item.hidden);
        action->setCheckable(item.checkable);
    }
}

// A menu whose own action (its entry in the menu bar) carries the menu's control name as well.
QMenu* namedMenu(QWidget* parent, const char* name, const char* caption) {
    auto* menu = new QMenu(QString::fromUtf8(caption), parent);
    menu->setObjectName(QString::fromUtf8(name));
    // findChild looks for QActions, not QMenus, so naming the menu bar entry too lets
    // setItemEnabled and the others switch a whole menu by the menu's control name.
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

} // namespace

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent), m_mdi(new QMdiArea(this)), m_userPopUp(namedMenu(this, "mnuPopUpMenu", "User PUM")),
      m_trayMenu(namedMenu(this, "mnuSysTrayMenu", "SysTray PUM")) {
    setObjectName(QStringLiteral("frmMain"));
    // The same bare caption that MainView::reset sets before a user or database is known.
    setWindowTitle(QStringLiteral("Brevantix - "));
    setWindowIcon(QIcon(QStringLiteral(":/icons/brevantix.png")));
    m_mdi->setObjectName(QStringLiteral("mdiArea"));
    setCentralWidget(m_mdi);
    resize(800, 600);

    QMenu* edit = namedMenu(this, "mnuEdit", "&Edit");
    addItems(edit, {{"mnuLocalGroupControls", "My &Groups..."}, {"mnuChangeDefaultUser", "Change &Default User..."}});
    QMenu* view = namedMenu(this, "mnuView", "&View");
    // Bulletin Board and My Messages are the two checkable items of the View menu.
    addItems(view, {{"mnuBulletinBoard", "&Bulletin Board...", false, true},
                    {"mnuViewMessages", "My &Messages...", false, true},
                    {"mnuVacationCalendar", "Vacation &Calendar..."}});
    QMenu* action = namedMenu(this, "mnuAction", "&Action");
    addItems(action, {{"mnuControlsFor", "Controls For: "},
                      {"mnuIn", "&In"},
                      {"mnuOut", "&Out"},
                      {"mnuDND", "&Do Not Disturb"},
                      {"mnuVacation", "&Vacation"},
                      {"mnu15min", "Back in &15 min."},
                      {"mnu30min", "Back in &30 min."},
                      {"mnu1hour", "Back in 1 &hour"},
                      {"mnuSetMemo", "&Set Memo..."},
                      {"mnuClearMemo", "Cl&ear Memo"},
                      {"mnuSetNotification2", "Add/Delete Noti&fication..."},
                      {"mnuDesktopReminder", "New Desktop Reminder..."},
                      {"mnuBBSPost", "Post to &Bulletin Board..."},
                      {"mnuOpenNewMessages", "Open New &Messages"},
                      {"mnuNote", "Send &Note..."},
                      {"mnuPhoneMessage", "Send &Phone Message..."},
                      {"mnuVacationRequest", "Send Vacation &Request..."},
                      {"mnuChat", "Chat...", true}});
    QMenu* admin = namedMenu(this, "mnuAdminControls", "Admin &Controls");
    addItems(admin, {{"mnuBBSManager", "&Bulletin Board Manager..."}, {"mnuVacationManager", "&Vacation Manager..."}});
    // Debug is added with no items of its own.
    QMenu* debug = namedMenu(this, "mnuDebug", "Debug");
    // The menu bar shows the menus in this order: Edit, View, Action, Admin Controls, Debug.
    for (QMenu* menu : {edit, view, action, admin, debug})
        menuBar()->addMenu(menu);

    addItems(m_userPopUp, {{"mnuPUNote", "Send Note..."},
                           {"mnuPUPhone", "Send Phone Message..."},
                           {"mnuPUChat", "Chat...", true},
                           {"mnuPUSendEmailTo", "Send E-mail to..."},
                           {"mnuSetNotification", "Add/Delete Notification..."}});
    addItems(m_trayMenu, {{"mnuSTPControlsFor", "Controls For: "},
                          {"mnuSTPIn", "In"},
                          {"mnuSTPOut", "Out"},
                          {"mnuSTPDND", "Do Not Disturb"},
                          {"mnuSTPVacation", "Vacation"},
                          {"mnuSTP15Min", "Back in 15 min."},
                          {"mnuSTP30Min", "Back in 30 min."},
                          {"mnuSTP60Min", "Back in 1 hour"},
                          {"mnuSTPSetMemo", "Set Memo..."},
                          {"mnuSTPClearMemo", "Clear Memo"},
                          {"mnuSTPNotification", "Add/Delete Notification..."},
                          {"mnuSTPDesktopReminder", "New Desktop Reminder"},
                          {"mnuSTPBBSPost", "Post to Bulletin Board..."},
                          {"mnuSTPOpenNewMessages", "Open New Messages"},
                          {"mnuSTPNote", "Send Note..."},
                          {"mnuSTPPhoneMessage", "Send Phone Message..."},
                          {"mnuSTPVacationRequest", "Send Vacation Request..."},
                          {"mnuSTPChat", "Chat...", true}});
    // The first item of the Action and tray menus only names the current user.
    for (const char* name : {"mnuControlsFor", "mnuSTPControlsFor"})
        menuItem(QString::fromUtf8(name))->setEnabled(false);
    // Installed last, so the settings code only ever sees a window whose items all exist.
    setMainMenus(this);
}

frmMain::~frmMain() {
    // Another window may have installed itself since; clearing the pointer then would leave that
    // window uninstalled.
    if (mainMenus() == this)
        setMainMenus(nullptr);
}

QAction* frmMain::menuItem(const QString& name) const {
    // Searches every descendant and returns the first QAction with that name, or nullptr when none
    // has it.
    return findChild<QAction*>(name);
}

bool frmMain::setItemEnabled(const QString& name, bool enabled) {
    QAction* item = menuItem(name);
    if (item)
        item->setEnabled(enabled);
    // False means no item of that name, which makes enableMenuItems and the others stop.
    return item != nullptr;
}

bool frmMain::setItemVisible(const QString& name, bool visible) {
    QAction* item = menuItem(name);
    if (item)
        item->setVisible(visible);
    return item != nullptr;
}

bool frmMain::setItemCaption(const QString& name, const QString& caption) {
    QAction* item = menuItem(name);
    if (item)
        item->setText(caption);
    return item != nullptr;
}
