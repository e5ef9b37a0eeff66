#pragma once

#include "mainwindow/programjobs.h"
#include "status/statusboardhost.h"

#include <QString>
#include <functional>

class QMdiArea;
class QMenu;
class QWidget;

// The status board's windows, opened from the main window's menus.
// A new status table at the top left of the area.
void openStatusTable(QMdiArea* area);
// The one control panel at the top right of the area, loaded again after an unload, with the check mark of its
// menu item; only the mark without an area.
void showControlPanel(QMdiArea* area);
void hideControlPanel();
// The notification dialog, modal; no user chosen for "".
void showNotificationDialog(QWidget* parent, const QString& strUser);
// The one Current Status dialog, modal.
void showCurrentStatus(QWidget* parent);

// The status board's windows beside the status actions, for the main window's status board port, and the main
// window's commands for the status board's host port. The windows open in the MDI area that mdiArea gives at the
// time (none while it gives nullptr); the user pop-up menu is the one userPopUp gives.
class StatusBoardWindows : public StatusBoardActions, public StatusBoardHost {
public:
    StatusBoardWindows(std::function<QMdiArea*()> mdiArea, std::function<QMenu*()> userPopUp);

    // The standard view's table, at the top left of the main window's area.
    void openStatusTable() override;
    void refreshAll() override;
    void showControlPanel() override;
    void selectInControlPanel(const QString& strName) override;
    void writeLogFile(qint32 i, const QString& strAffectedUser, const QString& strText) override;
    void refreshPass() override;
    void minimiseMainWindow() override;
    void showUserPopUp(const QPoint& at) override;

private:
    std::function<QMdiArea*()> m_mdiArea;
    std::function<QMenu*()> m_userPopUp;
};
