/*
 * Tests the status board's MDI windows. Status tables get a new sub-window on each open, while the
 * control panel keeps to one, and a closed form's frame leaves once deferred deletes are
 * delivered. Windows opened before the main window shows take their corners of the area it shows
 * with, and frames carry their widget's icon. The fixture clears the global status board, host and
 * main menus after each test, and the tests end by closing every form and flushing deferred
 * deletes, so no window outlives its test.
 */
#include "mainwindow/neighbours.h"
#include "platform/forms.h"
#include "session/mainmenus.h"
#include "shell/widgets/statusboardwindows.h"
#include "status/statusboardhost.h"
#include "status/widgets/frmControlPanel.h"
#include "status/widgets/frmTable.h"
#include "status/widgets/statusicon.h"
#include "support/connecteddatabase.h"
#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/rainbow.h"
#include "toolkit/widgets/twips.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QTest>

namespace {

class StatusBoardWindowsTest : public ConnectedDatabase {
protected:
    // The board and host are reset to null first because the test registers a StatusBoardWindows
    // that lives on its own stack; left set, the globals would point at a destroyed object.
    void TearDown() override {
        setStatusBoard(nullptr);
        setStatusBoardHost(nullptr);
        mainMenus().reset();
        ConnectedDatabase::TearDown();
    }
    // Members, not locals, so the callbacks handed to the board return addresses that stay valid
    // for the whole test.
    QMdiArea area;
    QMenu popUp;
};

TEST_F(StatusBoardWindowsTest, TablesAreNewEachTimeThePanelIsOneAndTheirFramesGoWithThem) {
    // The board reaches its MDI area and pop-up menu only through these callbacks.
    StatusBoardWindows board{[this] { return &area; }, [this] { return &popUp; }};
    setStatusBoard(&board);
    setStatusBoardHost(&board);
    // Two opens give two sub-windows, so a table is never reused; the first sits at the area's
    // origin.
    statusBoard().openStatusTable();
    statusBoard().openStatusTable();
    ASSERT_EQ(area.subWindowList().size(), 2);
    auto* table = qobject_cast<frmTable*>(area.subWindowList().first()->widget());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(area.subWindowList().first()->pos(), QPoint(0, 0));

    // Two shows add only one frame (2 + 1 = 3), and that frame holds gfrmControlPanel.
    statusBoardHost().showControlPanel();
    statusBoardHost().showControlPanel();
    EXPECT_TRUE(isMenuItemChecked("mnuCPForm"));
    ASSERT_EQ(area.subWindowList().size(), 3) << "one panel";
    EXPECT_EQ(area.subWindowList().last()->widget(), gfrmControlPanel.data());

    table->formClose();
    // Flushed twice, since a deletion delivered in the first round may post another that only the
    // second round delivers.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(area.subWindowList().size(), 2);
    forms::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(area.subWindowList().isEmpty());
    // The panel is unloaded by closeAll, and that unload is what clears the menu mark.
    EXPECT_FALSE(isMenuItemChecked("mnuCPForm")) << "the panel's unload clears the mark";
}

// Opened while the main window loads hidden and small, the panel takes the top right corner of the area the window
// comes on the screen with, and records it; a frame moved meanwhile keeps its place. Once the window has stood on
// the screen, a later resize leaves both where they are.
TEST_F(StatusBoardWindowsTest, WindowsOpenedBeforeTheMainWindowShowsTakeTheirCornersOfTheAreaItShowsWith) {
    QMainWindow window;
    auto* mdi = new QMdiArea;
    window.setCentralWidget(mdi);
    // Small and hidden while the table and panel open, so their places must follow the size the
    // window shows with.
    window.resize(320, 240);
    openStatusTable(mdi);
    showControlPanel(mdi);
    ASSERT_EQ(mdi->subWindowList().size(), 2);
    QMdiSubWindow* table = mdi->subWindowList().first();
    QMdiSubWindow* panel = mdi->subWindowList().last();
    // Moved before showing, to check that a frame moved meanwhile is not pushed to its corner.
    table->move(40, 30);
    window.resize(1000, 760);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();

    // Top right, less a margin of twips(200): with a 900-pixel viewport and a 250-pixel panel, x
    // is 650 minus that margin.
    const QPoint corner(mdi->viewport()->width() - panel->width() - twips(200), 0);
    EXPECT_EQ(panel->pos(), corner);
    // The stored left edge is in twips, so the expected pixel x is converted before comparing.
    EXPECT_EQ(gfrmControlPanel->property("lngFormLeft").toInt(), pixelsInTwips(corner.x()));
    EXPECT_EQ(table->pos(), QPoint(40, 30)) << "moved meanwhile";

    // The wait lets the window stand on the screen first; the resize after it must move neither
    // frame.
    QTest::qWait(500);
    window.resize(900, 700);
    QCoreApplication::processEvents();
    EXPECT_EQ(panel->pos(), corner);
    EXPECT_EQ(table->pos(), QPoint(40, 30));
    forms::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// What a frame shows, comparable.
QImage shown(const QIcon& icon) {
    // Both sides are rendered at 32x32 in one pixel format, so icons from different sources
    // compare pixel by pixel.
    return icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
}

TEST_F(StatusBoardWindowsTest, FramesShowTheirWindowsIconsAndCurrentStatusTheAdministratorPicture) {
    openStatusTable(&area);
    showControlPanel(&area);
    ASSERT_EQ(area.subWindowList().size(), 2);
    EXPECT_EQ(shown(area.subWindowList().first()->windowIcon()), shown(QIcon(rainbowPicture())));

    // The panel's frame follows the picture of the user the panel shows.
    QMdiSubWindow* panelFrame = area.subWindowList().last();
    // Two statuses in a row show that the frame follows each later icon change, not only the
    // first.
    for (const QString status : {"IN", "DND"}) {
        gfrmControlPanel->setWindowIcon(statusIcon(status));
        EXPECT_EQ(shown(panelFrame->windowIcon()), shown(statusIcon(status))) << status.toStdString();
    }
    forms::closeAll();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QImage currentStatus;
    // A zero-delay timer runs inside the event loop of the call below, captures the active modal
    // dialog's icon and closes it so the call returns; with no modal dialog the image stays null
    // and the check fails.
    QTimer::singleShot(0, [&] {
        if (QWidget* dialog = QApplication::activeModalWidget()) {
            currentStatus = shown(dialog->windowIcon());
            dialog->close();
        }
    });
    showCurrentStatus(nullptr);
    EXPECT_EQ(currentStatus, shown(QIcon(picturePixmap(Picture::Admin))));
}

} // namespace
