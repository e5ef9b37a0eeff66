#pragma once

#include <QMainWindow>

class QMdiArea;
class QMenu;

// The program's main window: an MDI frame whose caption names the program, the user and the database. Its
// menus are built from the main window's menu items (session/menuitems.h), each a QAction named by its control
// name, and follow the states the settings give them (session/mainmenus.h).
class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);

    QMdiArea* mdiArea() const { return m_mdi; }
    // The pop-up menu of a user in a status table, and the tray icon's menu.
    QMenu* mnuPopUpMenu() const { return popUpMenu("mnuPopUpMenu"); }
    QMenu* mnuSysTrayMenu() const { return popUpMenu("mnuSysTrayMenu"); }
    // A pop-up menu by its control name; nullptr for another name.
    QMenu* popUpMenu(const char* name) const;

private:
    // Shows the settings' state of one menu entry.
    void showMenuState(const QString& name);

    QMdiArea* m_mdi;
};
