#pragma once

#include "mainwindow/mainmenus.h"

#include <QMainWindow>

class QMdiArea;
class QMenu;

// The program's main window: an MDI frame whose caption names the program, the user and the database. Its
// menu items are QActions named by their control names; it installs itself as the MainMenus that the
// settings switch, and uninstalls itself when it goes.
class frmMain : public QMainWindow, public MainMenus {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    QMdiArea* mdiArea() const { return m_mdi; }
    // The pop-up menu of a user in a status table, and the tray icon's menu.
    QMenu* mnuPopUpMenu() const { return m_userPopUp; }
    QMenu* mnuSysTrayMenu() const { return m_trayMenu; }

    bool setItemEnabled(const QString& name, bool enabled) override;
    bool setItemVisible(const QString& name, bool visible) override;
    bool setItemCaption(const QString& name, const QString& caption) override;

private:
    QAction* menuItem(const QString& name) const;

    QMdiArea* m_mdi;
    QMenu* m_userPopUp;
    QMenu* m_trayMenu;
};
