#include "shell/widgets/statusboardwindows.h"

#include "mainwindow/activitylog.h"
#include "mainwindow/menuwindows.h"
#include "mainwindow/programjobs.h"
#include "mainwindow/refreshpass.h"
#include "mainwindow/widgets/pictures.h"
#include "session/mainmenus.h"
#include "status/statusboardhost.h"
#include "status/widgets/frmControlPanel.h"
#include "status/widgets/frmCurrentStatus.h"
#include "status/widgets/frmSetNotification.h"
#include "status/widgets/frmTable.h"
#include "toolkit/widgets/mdiframeicon.h"
#include "toolkit/widgets/twips.h"

#include <QIcon>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <memory>

namespace {

// Opens a window of the board as a child of the MDI area; the frame goes with the window.
QMdiSubWindow* openInArea(QMdiArea* area, QWidget* window) {
    QMdiSubWindow* frame = area->addSubWindow(window, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    QObject::connect(window, &QObject::destroyed, frame, &QObject::deleteLater);
    frameFollowsIcon(frame);
    frame->move(0, 0);
    frame->show();
    return frame;
}

class StatusBoardWindows : public StatusBoardActions, public StatusBoardHost, public StatusDialogs {
public:
    StatusBoardWindows(std::function<QMdiArea*()> mdiArea, std::function<QMenu*()> userPopUp)
        : m_mdiArea(std::move(mdiArea)), m_userPopUp(std::move(userPopUp)) {}

    void openStatusTable() override {
        if (QMdiArea* area = m_mdiArea())
            openInArea(area, new frmTable);
    }

    void refreshAll() override { mnuRefresh_Click(); }
    // The panel at the top right of the area, loaded again after an unload.
    void showControlPanel() override {
        checkMenuItem(QStringLiteral("mnuCPForm"), true);
        QMdiArea* area = m_mdiArea();
        if (!area)
            return;
        if (!gfrmControlPanel) {
            gfrmControlPanel = new frmControlPanel;
            QMdiSubWindow* frame = openInArea(area, gfrmControlPanel);
            frame->move(qMax(0, area->viewport()->width() - frame->width() - twips(200)), 0);
        }
        gfrmControlPanel->parentWidget()->showNormal();
        gfrmControlPanel->show();
    }
    // The notification dialog, modal; no user chosen for "".
    void setNotificationFor(const QString& strUser) override {
        QPointer<frmSetNotification> dialog = new frmSetNotification(mainWindow());
        dialog->setNotificationFor(strUser);
        if (dialog)
            dialog->deleteLater();
    }
    // The one Current Status dialog, modal.
    void currentStatus() override {
        static QPointer<frmCurrentStatus> single;
        if (single) {
            single->raise();
            return;
        }
        single = new frmCurrentStatus(mainWindow());
        single->setWindowIcon(QIcon(picturePixmap(Picture::Admin)));
        single->exec();
        if (single)
            single->deleteLater();
    }
    void hideControlPanel() override {
        if (gfrmControlPanel && gfrmControlPanel->parentWidget())
            gfrmControlPanel->parentWidget()->hide();
    }
    void selectInControlPanel(const QString& strName) override {
        if (gfrmControlPanel)
            gfrmControlPanel->selectUser(strName);
    }
    void writeLogFile(qint32 i, const QString& strAffectedUser, const QString& strText) override {
        ::writeLogFile(i, strAffectedUser, strText);
    }
    void refreshPass() override { formRefreshAll(false); }
    void minimiseMainWindow() override {
        if (QMdiArea* area = m_mdiArea())
            area->window()->showMinimized();
    }
    void showUserPopUp(const QPoint& at) override {
        if (QMenu* menu = m_userPopUp())
            menu->popup(at);
    }

private:
    QWidget* mainWindow() const {
        QMdiArea* area = m_mdiArea();
        return area ? area->window() : nullptr;
    }

    std::function<QMdiArea*()> m_mdiArea;
    std::function<QMenu*()> m_userPopUp;
};

} // namespace

void installStatusBoardWindows(std::function<QMdiArea*()> mdiArea, std::function<QMenu*()> userPopUp) {
    static std::unique_ptr<StatusBoardWindows> board;
    board = std::make_unique<StatusBoardWindows>(std::move(mdiArea), std::move(userPopUp));
    setStatusBoard(board.get());
    setStatusBoardHost(board.get());
    setStatusDialogs(board.get());
}
