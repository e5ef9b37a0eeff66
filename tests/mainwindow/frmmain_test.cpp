#include "mainfixture.h"

#include "bulletin/widgets/frmBulletinBoard.h"
#include "db/globalrecordsets.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/widgets/frmRefreshStatus.h"
#include "mainwindow/widgets/mainstatusbar.h"
#include "net/notificationsocket.h"
#include "platform/udpsocket.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "shell/widgets/frmMain.h"
#include "startup/registryvalues.h"
#include "startup/widgets/windowlayout.h"
#include "support/textfit.h"
#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/windowplaced.h"

#include <QAction>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QProgressBar>
#include <QScreen>
#include <QScrollBar>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <functional>

namespace {

// The main window on a workstation, the window itself standing in for nothing: its own shell.
class MainWindowTest : public MainCoreTest {
protected:
    void SetUp() override {
        MainCoreTest::SetUp();
        window = std::make_unique<frmMain>();
        setMainWindowShell(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }
    void TearDown() override {
        setMainWindowShell(&neighbours);
        window.reset();
        MainCoreTest::TearDown();
    }
    QAction* action(const char* name) const { return window->findChild<QAction*>(name); }
    QString panel(int n) const { return window->sbStatusBar()->panel(n)->text(); }
    // The window grown to what its new texts need, as the event loop does it.
    bool laidOut() const {
        QCoreApplication::sendPostedEvents();
        return QTest::qWaitFor([this] { return window->width() >= window->minimumSizeHint().width(); });
    }

    std::unique_ptr<frmMain> window;
};

// Stands in for a window manager's reports of a window's state: those the toolkit makes meanwhile are held back, and
// the window hears the ones the test gives, in its order.
class StateReports : public QObject {
public:
    explicit StateReports(QWindow* window) : m_window(window) { window->installEventFilter(this); }
    void report(Qt::WindowStates state) {
        QCoreApplication::processEvents();
        m_delivering = true;
        m_window->setWindowStates(state); // the offscreen window system tells it back
        QCoreApplication::processEvents();
        m_delivering = false;
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        return event->type() == QEvent::WindowStateChange && !m_delivering;
    }

private:
    QWindow* m_window;
    bool m_delivering = false;
};

TEST_F(MainWindowTest, PanelsCaptionAndIconFollowTheProgram) {
    ASSERT_TRUE(connectAsProfile());
    EXPECT_EQ(panel(MainView::Connection), "ONLINE");
    EXPECT_EQ(window->windowTitle(), "Brevantix - Lee, Ann - Front Office");
    EXPECT_EQ(window->sbStatusBar()->objectName(), "sbStatusBar");
    mainView().setPanel(MainView::NoteCounts, "15 Note(s): 12 unread    ");
    EXPECT_EQ(panel(MainView::NoteCounts), "15 Note(s): 12 unread    ");
    EXPECT_EQ(panel(MainView::Date), "03/14/2024");
    EXPECT_EQ(panel(MainView::Time), "09:05 AM");
    mainView().setIcon(Picture::Note);
    EXPECT_EQ(window->windowIcon().pixmap(32, 32).toImage(), picturePixmap(Picture::Note).toImage());
    for (const char* name : {"pctGreen", "pctRed", "pctBlue", "pctYellow", "pctRainbow", "pctNote", "pctPhone",
                             "pctVacation", "pctAdmin", "pctCalendar", "pctInbox", "pctLog", "pctBBS"}) {
        const QLabel* picture = window->findChild<QLabel*>(name);
        ASSERT_TRUE(picture) << name;
        EXPECT_FALSE(picture->isVisible()) << name;
    }
    EXPECT_TRUE(laidOut());
    EXPECT_TRUE(textsFit(window.get()));

    window->findChild<QAction*>("mnuDisconnect")->trigger();
    EXPECT_EQ(panel(MainView::Connection), "OFFLINE");
    EXPECT_EQ(window->windowTitle(), "Brevantix - Lee, Ann");
    EXPECT_TRUE(gbolUserDisconnected);
    EXPECT_TRUE(laidOut());
    EXPECT_TRUE(textsFit(window.get()));
}

// Framed, a window wider than the work area less its frame that the window system puts past the work area's edge
// while it is placing it (a window manager that keeps the inside where it was) comes back to the edge once placed.
TEST_F(MainWindowTest, AWindowTooWideForItsFramePutPastTheEdgeComesBack) {
    const QRect room = window->screen()->availableGeometry();
    ASSERT_TRUE(laidOut());
    ASSERT_GT(window->frameGeometry().width(), room.width()); // the offscreen screen is narrower than the window
    // Back on the screen: the window manager places it anew, and puts it past the edge before it has done.
    window->hide();
    window->show();
    ASSERT_TRUE(WindowPlaced::of(window.get())->pending());
    window->windowHandle()->setFramePosition(room.topLeft() + QPoint(-5, 10));
    EXPECT_TRUE(QTest::qWaitFor([this, room] { return window->frameGeometry().top() == room.top() + 10; }));
    EXPECT_TRUE(QTest::qWaitFor([this, room] { return window->frameGeometry().left() == room.left(); }, 2000));
}

// Once placed, what the window system does to the window stays done, also where it leaves the window past the work
// area's edge: a move, or the size of a maximised window (a window manager that keeps the side borders off the
// screen), which it tells before it tells the new state.
TEST_F(MainWindowTest, WhatTheWindowManagerDoesToAPlacedWindowStays) {
    const QRect room = window->screen()->availableGeometry();
    ASSERT_TRUE(laidOut());
    ASSERT_TRUE(QTest::qWaitFor([this] { return WindowPlaced::of(window.get())->isPlaced(); }));
    const QMargins frame = window->windowHandle()->frameMargins();
    const struct {
        const char* what;
        QPoint frameAt;
        QSize size;
    } done[] = {
        {"moved past the edge", room.topLeft() + QPoint(-5, 40), window->size()},
        {"maximised", room.topLeft() - QPoint(frame.left(), 0),
         QSize(window->width(), room.height() - frame.top() - frame.bottom())},
    };
    StateReports reports(window->windowHandle());
    for (const auto& d : done) {
        // As the window system tells it.
        window->windowHandle()->resize(d.size);
        window->windowHandle()->setFramePosition(d.frameAt);
        EXPECT_TRUE(QTest::qWaitFor(
            [this, &d] { return window->frameGeometry().topLeft() == d.frameAt && window->size() == d.size; }, 2000))
            << d.what << ": the frame at " << window->frameGeometry().x() << "," << window->frameGeometry().y();
        EXPECT_FALSE(WindowPlaced::of(window.get())->pending()) << d.what;
    }
    reports.report(Qt::WindowMaximized);
    EXPECT_TRUE(window->isMaximized());
}

// Four-digit counts do not widen the window past a 1024 x 768 screen (less a pixel of frame on each side): the
// count panels give way, cut, with the whole text as their tip.
TEST_F(MainWindowTest, BigCountsLeaveTheWindowWithinA1024By768Screen) {
    const QString big[] = {"1100 Note(s): 1100 unread    ", "1310 Phone Msg(s): 1310 unread    ",
                           "1100 Vaca Req(s): 1100 unread    "};
    for (int n = MainView::NoteCounts; n <= MainView::VacationCounts; ++n)
        mainView().setPanel(n, big[n - 1]);
    mainView().setPanel(MainView::Debug, "DEBUG");
    mainView().setPanel(MainView::Updating, "UPDATING...");
    mainView().setPanel(MainView::Connection, "OFFLINE");
    ASSERT_TRUE(laidOut());
    EXPECT_LE(window->minimumSizeHint().width() + 2, 1024);
    EXPECT_LE(window->width() + 2, 1024);
    for (int n = MainView::NoteCounts; n <= MainView::VacationCounts; ++n) {
        const QLabel* label = window->sbStatusBar()->panel(n);
        EXPECT_EQ(label->text(), big[n - 1]);
        EXPECT_EQ(label->toolTip(), big[n - 1]) << n << " is " << label->width() << " wide";
    }
    // The other panels keep their whole texts.
    EXPECT_TRUE(textsFit(window.get()));

    // Small counts fit whole again and need no tip.
    mainView().setPanel(MainView::NoteCounts, "3 Note(s): 1 unread    ");
    ASSERT_TRUE(laidOut());
    EXPECT_EQ(window->sbStatusBar()->panel(MainView::NoteCounts)->toolTip(), "");
}

// A window minimised or maximised keeps its state when its panels' texts grow: it widens for them only once it is
// back in normal state (a resize would bring it back to normal at once).
TEST_F(MainWindowTest, NewPanelTextsLeaveAMinimisedOrMaximisedWindowInItsState) {
    const QString counts[] = {"15 Note(s): 12 unread    ", "1310 Phone Msg(s): 1310 unread    "};
    int text = 0;
    for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized}) {
        window->setWindowState(state);
        ASSERT_TRUE(QTest::qWaitFor([this, state] { return window->windowState() == state; }));
        mainView().setPanel(MainView::PhoneCounts, counts[text++ % 2]);
        QCoreApplication::sendPostedEvents();
        QTest::qWait(50);
        EXPECT_EQ(window->windowState(), state);
    }
    window->setWindowState(Qt::WindowNoState);
    EXPECT_TRUE(laidOut());
}

TEST_F(MainWindowTest, WithoutATrayTheWindowOnlyMinimisesAndStaysReachable) {
    ASSERT_FALSE(window->trayIcon()) << "the offscreen desktop has no tray";
    ASSERT_TRUE(checkMenuItem("mnuSysTray", true));
    addToSystemTray();
    window->close(); // the close box
    EXPECT_TRUE(window->isVisible());
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(window->findChild<QAction*>("mnuSTPRestore")->text(), "Restore Brevantix Window");
    window->mnuSTPRestore_Click();
    EXPECT_FALSE(window->isMinimized());
    EXPECT_EQ(window->findChild<QAction*>("mnuSTPRestore")->text(), "Minimize Brevantix Window");
}

// Child windows keep their places when the area shrinks (an unmaximise): the area scrolls to one past its edges.
TEST_F(MainWindowTest, TheAreaScrollsToAChildWindowPastItsEdges) {
    QMdiArea* area = window->mdiArea();
    QMdiSubWindow* child = area->addSubWindow(new QWidget);
    child->resize(200, 150);
    child->show();
    child->move(area->viewport()->width() - 50, area->viewport()->height() - 50);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return area->horizontalScrollBar()->isVisible() && area->verticalScrollBar()->isVisible(); }));
    area->horizontalScrollBar()->setValue(area->horizontalScrollBar()->maximum());
    area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    EXPECT_TRUE(area->viewport()->rect().contains(child->geometry()));
}

TEST_F(MainWindowTest, TheTrayRestoreGoesBackToTheRememberedState) {
    window->showMaximized();
    QTest::qWait(20);
    window->mnuSTPRestore_Click();
    EXPECT_TRUE(window->isMinimized());
    EXPECT_EQ(gobjMyPreferences.intCurVisualMode, 2);
    window->mnuSTPRestore_Click();
    EXPECT_TRUE(window->isMaximized());
}

// On its way to minimised a maximised window may be told back in normal state for a moment (the window manager takes
// the maximised state off before it iconifies): the tray brings it back maximised all the same.
TEST_F(MainWindowTest, AMaximisedWindowMinimisedComesBackMaximised) {
    ASSERT_TRUE(checkMenuItem("mnuSysTray", true)); // the close box minimises
    const std::pair<const char*, std::function<void()>> minimisedBy[] = {
        {"the tray menu", [this] { window->mnuSTPRestore_Click(); }},
        {"the close box", [this] { window->close(); }},
    };
    for (const auto& [by, minimise] : minimisedBy) {
        window->showMaximized();
        ASSERT_TRUE(QTest::qWaitFor([this] { return window->isMaximized(); }));
        StateReports reports(window->windowHandle());
        minimise();
        reports.report(Qt::WindowNoState);
        reports.report(Qt::WindowMinimized | Qt::WindowMaximized);
        EXPECT_TRUE(window->isMinimized()) << by;
        EXPECT_EQ(gobjMyPreferences.intCurVisualMode, 2) << by;
        EXPECT_EQ(action("mnuSTPRestore")->text(), "Restore Brevantix Window") << by;
        window->mnuSTPRestore_Click();
        EXPECT_EQ(window->windowState() & ~Qt::WindowActive, Qt::WindowMaximized) << by;
    }
}

// The state the window comes on the screen in is the one the tray's restore returns to, also where "Yes" to the
// unread messages minimised it at the start; a start minimised returns to the maximised state of the profile load.
TEST_F(MainCoreTest, TheTrayRestoresTheStartupState) {
    const struct {
        const char* name;
        Qt::WindowState startup;
        bool minimisedForMessages;
        Qt::WindowState back;
    } cases[] = {
        {"normal", Qt::WindowNoState, true, Qt::WindowNoState},
        {"maximised", Qt::WindowMaximized, true, Qt::WindowMaximized},
        {"minimised", Qt::WindowMinimized, false, Qt::WindowMaximized},
    };
    for (const auto& c : cases) {
        frmMain window;
        ScopedOverride<MainWindowShell> shell{setMainWindowShell, &window};
        gobjMyPreferences.intCurVisualMode = 2;
        window.setStartupState(c.startup);
        if (c.minimisedForMessages)
            mainWindowShell().minimise();
        window.showLoaded(false);
        EXPECT_TRUE(window.isMinimized()) << c.name;
        window.mnuSTPRestore_Click();
        // One minimised before it was ever on the screen is maximised once placed there.
        EXPECT_TRUE(QTest::qWaitFor([&] { return (window.windowState() & ~Qt::WindowActive) == c.back; })) << c.name;
    }
}

TEST_F(MainWindowTest, TheTrayItemsCheckMarkSwitchesTheTrayIcon) {
    ASSERT_TRUE(connectAsProfile());
    ASSERT_FALSE(isMenuItemChecked("mnuSysTray"));
    action("mnuSysTray")->trigger();
    EXPECT_TRUE(isMenuItemChecked("mnuSysTray"));
    EXPECT_TRUE(mainView().trayShown());
    action("mnuSysTray")->trigger();
    EXPECT_FALSE(mainView().trayShown());
}

TEST_F(MainWindowTest, TheLayoutStartsWithTheMainWindow) {
    window->move(0, 30); // the offscreen screen is narrower than the window: it ends at the left edge
    window->saveWindowLayout();
    EXPECT_EQ(getRegWindowLayout(), "frmMain|0|450|0"); // top and left in twips

    // Nothing while the main window is minimised.
    window->minimise();
    ASSERT_TRUE(setRegWindowLayout("kept"));
    window->saveWindowLayout();
    EXPECT_EQ(getRegWindowLayout(), "kept");
}

TEST_F(MainWindowTest, ExitClosesTheWindowThroughTheProgramsUnload) {
    writeProfile("AUTOLOG=True\n");
    ASSERT_TRUE(connectAsProfile());
    window->setAttribute(Qt::WA_DeleteOnClose, false);
    action("mnuExit")->trigger();
    EXPECT_FALSE(window->isVisible());
    EXPECT_FALSE(gcnDatabase.isOpen());
    EXPECT_TRUE(neighbours.calls.contains("writeLogFile 18 Lee, Ann"));
}

TEST_F(MainWindowTest, TheRefreshStatusDialogShowsItsStepsAndHidesAfter) {
    ASSERT_TRUE(connectAsProfile());
    frmRefreshStatus dialog(window.get());
    QStringList shown;
    neighbours.onCall = [&](const QString& call) {
        if (call == "checkStatusWatches")
            shown << QString("%1 %2 %3")
                         .arg(dialog.isVisible())
                         .arg(dialog.lblAction()->text())
                         .arg(dialog.pbarBar()->value());
    };
    glngRefreshTick = 3;
    EXPECT_TRUE(dialog.refreshProgressStart(true));
    EXPECT_EQ(shown, QStringList{"1 Checking Notifications 8"});
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.lblAction()->text(), "Refresh Complete");
    EXPECT_EQ(dialog.pbarBar()->value(), 9);
    EXPECT_EQ(glngRefreshTick, 0);
    EXPECT_EQ(dialog.windowTitle(), "Refresh Status");
    dialog.show();
    EXPECT_TRUE(textsFit(&dialog));
    dialog.hide();

    // Hidden while the main window is minimised; offline it ends at the first step.
    window->minimise();
    shown.clear();
    terminateDBConnection();
    EXPECT_FALSE(dialog.refreshProgressStart(true));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_EQ(dialog.lblAction()->text(), "Receiving Updated Information");
    EXPECT_EQ(dialog.pbarBar()->value(), 1);
}

TEST_F(MainWindowTest, AltAActsOnTheFocusedViewerElseOpensTheActionMenu) {
    ASSERT_TRUE(connectAsProfile());
    frmBulletinBoard* viewer = frmBulletinBoard::formShow(window->mdiArea());
    ASSERT_NE(viewer, nullptr);
    auto* table = new QTableWidget(3, 3);
    window->mdiArea()->addSubWindow(table)->show();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    auto* pause = viewer->findChild<QPushButton*>("cmdPlayPause");
    auto* action = window->findChild<QMenu*>("mnuAction");
    ASSERT_EQ(pause->text(), "P&ause");

    // The viewer has the focus, as right after start: its "P&ause" wins over the menu bar's "&Action".
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(viewer->parentWidget()));
    pause->setFocus();
    QTest::keyClick(pause, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(pause->text(), "Pl&ay");
    EXPECT_FALSE(action->isVisible());

    // A child window without the key leaves it to the menu bar.
    window->mdiArea()->setActiveSubWindow(qobject_cast<QMdiSubWindow*>(table->parentWidget()));
    table->setFocus();
    QTest::keyClick(table, Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(QTest::qWaitFor([action] { return action->isVisible(); }, 2000));
    action->close();
}

} // namespace
