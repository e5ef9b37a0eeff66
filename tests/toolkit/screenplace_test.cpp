#include "toolkit/widgets/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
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
