#include "toolkit/widgets/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

// A place saved on a larger screen is restored only where the whole window fits on this one.
TEST(ScreenPlace, RestoresOnlyAPlaceWhereTheWindowFits) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QSize size(room.width() / 2, room.height() / 2);
    const struct {
        const char* name;
        std::optional<QPoint> saved;
        QPoint expected;
    } cases[] = {
        {"fits", room.topLeft() + QPoint(10, 20), room.topLeft() + QPoint(10, 20)},
        {"fits at the corner", room.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1),
         room.bottomRight() - QPoint(size.width(), size.height()) + QPoint(1, 1)},
        {"only its corner on the screen", room.center() + QPoint(size.width() / 2, size.height() / 2), QPoint(0, 0)},
        {"right part off the screen", QPoint(room.right() - size.width() / 2, room.top()), QPoint(0, 0)},
        {"off every screen", QPoint(-5000, -5000), QPoint(0, 0)},
        {"nothing saved", std::nullopt, QPoint(0, 0)},
    };
    for (const auto& c : cases) {
        QWidget window;
        window.resize(size);
        window.move(0, 0);
        placeOnScreen(window, c.saved);
        EXPECT_EQ(window.pos(), c.expected) << c.name;
        EXPECT_EQ(window.size(), size) << c.name;
    }
}

TEST(ScreenPlace, KeepsAWindowLargerThanTheScreenWithinIt) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window;
    window.resize(room.width() + 300, room.height() + 200);
    window.move(room.topLeft());
    placeOnScreen(window, room.topLeft());
    EXPECT_LE(window.width(), room.width());
    EXPECT_LE(window.height(), room.height());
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

// A place saved as the frame's top left is where the frame is after the next start, again and again. Where the
// native window exists before the place is given, X11 puts the inside of the window there (the frame is not known
// until the window manager has framed it); here the inside is put there by hand as X11 does.
TEST(ScreenPlace, ARestoredPlaceIsTheFramesPlaceWithoutCreep) {
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    const QPoint left = room.topLeft() + QPoint(65, 91);
    for (const bool insideAtThePlace : {false, true}) {
        QPoint saved = left;
        for (int run = 0; run < 3; ++run) {
            QWidget window;
            window.resize(room.width() / 2, room.height() / 2);
            placeOnScreen(window, saved);
            if (insideAtThePlace)
                window.setGeometry(QRect(saved, window.size()));
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
            QCoreApplication::processEvents();
            EXPECT_EQ(window.frameGeometry().topLeft(), left) << insideAtThePlace << " run " << run;
            saved = window.pos();
        }
    }
}
