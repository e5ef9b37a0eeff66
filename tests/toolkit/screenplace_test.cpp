#include "toolkit/widgets/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A window about to open is sized within the work area and given no place: the window manager places it.
TEST(ScreenPlace, AnOpeningWindowIsSizedWithinTheWorkAreaAndGivenNoPlace) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    for (const QSize size : {QSize(room.width() / 2, room.height() / 2), room.size() + QSize(300, 200)}) {
        QWidget window;
        window.resize(size);
        sizeForScreen(window);
        EXPECT_EQ(window.size(), size.boundedTo(room.size()));
        EXPECT_FALSE(window.testAttribute(Qt::WA_Moved));
    }
}

// A window can be as wide as its screen's work area, frame included; one that is minimised or maximised is left
// as it is, since moving or resizing it would bring it back to normal state.
TEST(ScreenPlace, OnlyAWindowInNormalStateIsKeptWithinItsScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(room.width() / 2, room.height() / 2);
    window.move(room.topLeft() + QPoint(room.width() / 3, 10));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    EXPECT_EQ(widestOnScreen(window), room.width() - (window.frameGeometry().width() - window.width()));
    window.resize(room.width() - 20, window.height()); // past the right edge
    for (const Qt::WindowState state : {Qt::WindowMinimized, Qt::WindowMaximized, Qt::WindowFullScreen}) {
        window.setWindowState(state);
        ASSERT_TRUE(QTest::qWaitFor([&] { return window.windowState() == state; }));
        EXPECT_FALSE(inNormalState(window));
        keepOnScreen(window);
        EXPECT_EQ(window.windowState(), state);
    }
    window.setWindowState(Qt::WindowNoState);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inNormalState(window); }));
    keepOnScreen(window);
    EXPECT_TRUE(room.contains(window.frameGeometry()));
}

// A window widened past the work area's edge comes back into it, as far as it must and no further.
TEST(ScreenPlace, AFrameIsFittedIntoTheWorkArea) {
    const QRect area(0, 0, 1024, 738); // 1024 x 768 less a task bar
    const struct {
        const char* name;
        QRect frame;
        QRect expected;
    } cases[] = {
        {"inside", QRect(65, 51, 956, 600), QRect(65, 51, 956, 600)},
        {"widened past the right edge", QRect(65, 51, 1010, 600), QRect(14, 51, 1010, 600)},
        {"wider than the area", QRect(65, 51, 1100, 600), QRect(0, 51, 1024, 600)},
        {"past the bottom", QRect(10, 400, 800, 600), QRect(10, 138, 800, 600)},
        {"taller than the area", QRect(10, 20, 800, 900), QRect(10, 0, 800, 738)},
        {"left of and above the area", QRect(-30, -10, 800, 600), QRect(0, 0, 800, 600)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(fittedInto(c.frame, area), c.expected) << c.name;
    // A second screen to the right: the frame stays on it.
    EXPECT_EQ(fittedInto(QRect(1900, 0, 900, 600), QRect(1024, 0, 1024, 768)), QRect(1148, 0, 900, 600));
}

TEST(ScreenPlace, AShownWindowIsKeptWithinItsScreen) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(room.width() / 2, room.height() / 2);
    window.move(room.topLeft() + QPoint(room.width() / 3, 10));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // Widened to the right, as the main window does for its panels.
    window.resize(room.width() - 20, window.height());
    keepOnScreen(window);
    EXPECT_TRUE(room.contains(window.frameGeometry()))
        << window.frameGeometry().x() << "+" << window.frameGeometry().width();
    EXPECT_EQ(window.frameGeometry().right(), room.right());
    EXPECT_EQ(window.width(), room.width() - 20);

    window.resize(room.width() + 100, window.height());
    keepOnScreen(window);
    EXPECT_TRUE(room.contains(window.frameGeometry()));
    EXPECT_EQ(window.frameGeometry().width(), room.width());
}
