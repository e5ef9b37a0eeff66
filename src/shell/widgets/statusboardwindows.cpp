/*
 * Opens the status board's windows: the status table and the control panel as children of the MDI
 * area, placed at one of its corners, and the notification and Current Status dialogs over a given
 * parent. StatusBoardWindows forwards its ports' calls to these functions and to the refresh and
 * log routines. It asks its two functions for the area and the menu at each call, so a null area
 * or menu makes those calls do nothing, apart from the control panel's check mark.
 */
#include "shell/widgets/statusboardwindows.h"

#include "mainwindow/activitylog.h"
#include "mainwindow/refreshpass.h"
#include "session/mainmenus.h"
#include "status/widgets/frmControlPanel.h"
#include "status/widgets/frmCurrentStatus.h"
#include "status/widgets/frmSetNotification.h"
#include "status/widgets/frmTable.h"
#include "toolkit/widgets/areacorner.h"
#include "toolkit/widgets/mdiframeicon.h"
#include "toolkit/widgets/twips.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>

namespace {

// The control panel's distance from the right edge of the MDI area.
constexpr int kPanelMarginTwips = 200;

QPoint topLeft(const QSize&, const QSize&) {
    return {0, 0};
}

// At the top edge, the margin away from the right edge; at the left edge in an area too narrow for that.
QPoint topRight(const QSize& area, const QSize& frame) {
    // For example, an area 800 wide, a frame 300 wide and a margin of m pixels give x = 500 − m;
    // where frame and margin are wider than the area, qMax keeps x at 0.
    return {qMax(0, area.width() - frame.width() - twips(kPanelMarginTwips)), 0};
}

// Opens a window of the board as a child of the MDI area, at its corner; the frame goes with the window.
QMdiSubWindow* openInArea(QMdiArea* area, QWidget* window, AreaCorner corner) {
    QMdiSubWindow* frame = area->addSubWindow(window, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // Deletes the frame once the window inside it is destroyed, deferred so that it does not
    // happen during that destruction.
    QObject::connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
    frameFollowsIcon(frame);
    frame->show();
    placeAtCorner(frame, std::move(corner));
    return frame;
}

} // namespace

void openStatusTable(QMdiArea* area) {
    if (area)
        openInArea(area, new frmTable, topLeft);
}

void showControlPanel(QMdiArea* area) {
    checkMenuItem(QStringLiteral("mnuCPForm"), true);
    if (!area)
        return;
    // The guarded pointer is empty after an unload, so the panel is made and opened again;
    // otherwise the one open is reused.
    if (!gfrmControlPanel) {
        gfrmControlPanel = new frmControlPanel;
        openInArea(area, gfrmControlPanel, topRight);
    }
    gfrmControlPanel->parentWidget()->showNormal();
    gfrmControlPanel->show();
}

void hideControlPanel() {
    // Hides the frame rather than the panel, so the panel stays loaded and showControlPanel can
    // show it again.
    if (gfrmControlPanel && gfrmControlPanel->parentWidget())
        gfrmControlPanel->parentWidget()->hide();
}

void showNotificationDialog(QWidget* parent, const QString& strUser) {
    QPointer<frmSetNotification> dialog = new frmSetNotification(parent);
    dialog->setNotificationFor(strUser);
    if (dialog)
        dialog->deleteLater();
}

void showCurrentStatus(QWidget* parent) {
    // Static guard: a call while the dialog is up only raises it, and the pointer empties when the
    // dialog is deleted.
    static QPointer<frmCurrentStatus> single;
    if (single) {
        single->raise();
        return;
    }
    single = new frmCurrentStatus(parent);
    single->exec();
    if (single)
        single->deleteLater();
}

// The functions themselves are kept, not their results, so each call finds the area and menu as
// they are then.
StatusBoardWindows::StatusBoardWindows(std::function<QMdiArea*()> mdiArea, std::function<QMenu*()> userPopUp)
    : m_mdiArea(std::move(mdiArea)), m_userPopUp(std::move(userPopUp)) {}

void StatusBoardWindows::openStatusTable() {
    ::openStatusTable(m_mdiArea());
}

void StatusBoardWindows::refreshAll() {
    mnuRefresh_Click();
}

void StatusBoardWindows::showControlPanel() {
    ::showControlPanel(m_mdiArea());
}

void StatusBoardWindows::selectInControlPanel(const QString& strName) {
    if (gfrmControlPanel)
        gfrmControlPanel->selectUser(strName);
}

void StatusBoardWindows::writeLogFile(qint32 i, const QString& strAffectedUser, const QString& strText) {
    ::writeLogFile(i, strAffectedUser, strText);
}

void StatusBoardWindows::refreshPass() {
    formRefreshAll(false);
}

void StatusBoardWindows::minimiseMainWindow() {
    if (QMdiArea* area = m_mdiArea())
        area->window()->showMinimized();
}

void StatusBoardWindows::showUserPopUp(const QPoint& at) {
    if (QMenu* menu = m_userPopUp())
        menu->popup(at);
}
