#include "toolkit/cascade.h"
#include "toolkit/widgets/cascadeplace.h"
#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/twips.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Cascade, ElevenWindowsOfAKindStepDownAndStartOverAfterTheTenth) {
    qint32 count = 0;
    QList<QPoint> places;
    for (int i = 0; i < 11; ++i) {
        places << cascadePlace(count, 1000);
        ++count; // the window opened
    }
    EXPECT_EQ(places[0], QPoint(1000, 1500));
    EXPECT_EQ(places[1], QPoint(1350, 1850));
    EXPECT_EQ(places[9], QPoint(4150, 4650));
    EXPECT_EQ(places[10], QPoint(1000, 1500));
    EXPECT_EQ(count, 1) << "the count started over with the eleventh window";

    // Every window closed again: the count has gone below 0 and starts over too.
    count = -3;
    EXPECT_EQ(cascadePlace(count, 500), QPoint(500, 1500));
    EXPECT_EQ(count, 0);
    count = 9;
    EXPECT_EQ(cascadePlace(count, 500), QPoint(3650, 4650));
    EXPECT_EQ(count, 9);
}

TEST(Cascade, APlaceInScreenTwipsFollowsTheScreensDotsPerInch) {
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInch();
    EXPECT_EQ(twips(1440), qRound(dpi));
    EXPECT_EQ(twipsRect(1440, 720, 2880, 0), QRect(qRound(dpi), qRound(dpi / 2), qRound(dpi * 2), 0));
    qint32 count = 1;
    QWidget window;
    window.move(screenTwips(cascadePlace(count, 1000)));
    EXPECT_EQ(window.pos(), QPoint(qRound(1350 * dpi / 1440), qRound(1850 * dpi / 1440)));
}

TEST(Cascade, AStepWhereTheFrameWouldNotLieWholeOnTheWorkAreaMovesInFromTheEdgesAndKeepsItsStep) {
    const QSize frame(602, 470);
    const auto step = [](qint32 n) { return screenTwips(QPoint(500 + n * 350, 1500 + n * 350)); };
    const QPoint origin = screenTwips(QPoint(0, 0));
    const QPoint lastCorner = step(9) + QPoint(frame.width() - 1, frame.height() - 1);
    const struct {
        const char* what;
        QRect area;
        qint32 count;
        QPoint place;
    } cases[] = {
        {"whole at the last step", QRect(origin, lastCorner), 9, step(9)},
        {"a pixel short at the bottom", QRect(origin, lastCorner - QPoint(0, 1)), 9, step(9) - QPoint(0, 1)},
        {"a pixel short at the right", QRect(origin, lastCorner - QPoint(1, 0)), 9, step(9) - QPoint(1, 0)},
        {"whole at the step before", QRect(origin, lastCorner - QPoint(0, 1)), 8, step(8)},
        {"a panel on the left of the first step", QRect(step(0) + QPoint(1, 0), lastCorner), 0, step(0) + QPoint(1, 0)},
        {"smaller than the frame", QRect(origin, QSize(500, 400)), 3, origin},
    };
    for (const auto& c : cases) {
        qint32 count = c.count;
        EXPECT_EQ(cascadePlaceOn(c.area, frame, count, 500), c.place) << c.what;
        EXPECT_EQ(count, c.count) << c.what << ": only the eleventh window starts the cascade over";
    }

    // Ten steps on an area a third of their height: each moved up to the bottom edge, each still a step to the
    // right of the one before, so none opens on another.
    const QRect low(origin, QSize(lastCorner.x() + 1 - origin.x(), frame.height() + step(3).y() - origin.y()));
    QList<QPoint> places;
    for (qint32 n = 0; n < 10; ++n) {
        qint32 count = n;
        places << cascadePlaceOn(low, frame, count, 500);
        EXPECT_TRUE(low.contains(QRect(places.last(), frame))) << n;
        if (n > 0) {
            EXPECT_GT(places[n].x(), places[n - 1].x()) << n;
        }
    }
}

// The places of the ten windows of one cascade, the count running from 0 to 9 as the windows open.
QList<QPoint> tenPlaces(const QRect& area, const QSize& frame, qint32 left) {
    QList<QPoint> places;
    for (qint32 n = 0; n < 10; ++n) {
        qint32 count = n;
        places << cascadePlaceOn(area, frame, count, left);
    }
    return places;
}

std::string placeText(const QPoint& place) {
    return QStringLiteral("%1,%2").arg(place.x()).arg(place.y()).toStdString();
}

// The frames, window manager's included, of the cascaded windows as they open under openbox and icewm at 96 dpi,
// each with its kind's left edge in twips.
const struct CascadedWindow {
    const char* what;
    QSize frame;
    qint32 left;
} kCascadedWindows[] = {
    {"phone message, openbox", QSize(604, 464), 500},
    {"phone message, icewm", QSize(612, 472), 500},
    {"vacation request, openbox", QSize(581, 496), 1500},
    {"vacation request, icewm", QSize(589, 504), 1500},
    {"note, icewm", QSize(351, 403), 1000},
};

TEST(Cascade, TenWindowsOfAKindOpenEightPixelsApartOnEveryWorkAreaFrom800By600) {
    const auto check = [](const QRect& area, const CascadedWindow& window) {
        const std::string where = std::string(window.what) + " on " + placeText(area.topLeft()) + " " +
                                  std::to_string(area.width()) + "x" + std::to_string(area.height());
        const QList<QPoint> places = tenPlaces(area, window.frame, window.left);
        for (qint32 n = 0; n < 10; ++n) {
            EXPECT_TRUE(area.contains(QRect(places[n], window.frame))) << where << ": " << n;
            for (qint32 earlier = 0; earlier < n; ++earlier) {
                const QPoint apart = places[n] - places[earlier];
                EXPECT_GE(qMax(qAbs(apart.x()), qAbs(apart.y())), 8)
                    << where << ": window " << n + 1 << " at " << placeText(places[n]) << ", window " << earlier + 1
                    << " at " << placeText(places[earlier]);
            }
        }
        // The first window opens at its step wherever it fits there.
        const QPoint first = screenTwips(QPoint(window.left, 1500));
        if (area.contains(QRect(first, window.frame))) {
            EXPECT_EQ(places[0], first) << where;
        }
        qint32 count = 10;
        EXPECT_EQ(cascadePlaceOn(area, window.frame, count, window.left), places[0]) << where << ": the eleventh";
    };
    const QRect areas[] = {
        QRect(0, 0, 800, 600),  QRect(0, 0, 800, 575),   QRect(0, 25, 800, 575),   QRect(0, 24, 800, 552),
        QRect(60, 0, 740, 600), QRect(0, 0, 1024, 768),  QRect(0, 0, 1024, 740),   QRect(0, 0, 1280, 1024),
        QRect(0, 0, 1366, 738), QRect(0, 0, 1920, 1050), QRect(1920, 0, 800, 600),
    };
    for (const CascadedWindow& window : kCascadedWindows) {
        for (const QRect& area : areas)
            check(area, window);
        // Every size from 800x600 up, where the steps run out on one axis, the other or both.
        for (int width = 800; width <= 1300; width += 7) {
            for (int height = 600; height <= 1000; height += 7)
                check(QRect(0, 0, width, height), window);
        }
    }
}

TEST(Cascade, BelowTheSmallestWorkAreaTheWindowsSpreadAsFarAsItAllowsAndStayOnIt) {
    const QSize frame(602, 470);
    // 640x480: a hand's breadth of room to the right, a few pixels below.
    const QRect vga(0, 0, 640, 480);
    const QList<QPoint> places = tenPlaces(vga, frame, 500);
    for (qint32 n = 0; n < 10; ++n) {
        EXPECT_TRUE(vga.contains(QRect(places[n], frame))) << n;
        EXPECT_EQ(places[n], QPoint(qRound(n * 38 / 9.0), qRound(n * 10 / 9.0))) << n;
    }
    // No room at all: every window at the top left of the area, none off it.
    const QRect tiny(10, 20, 500, 400);
    for (const QPoint& place : tenPlaces(tiny, frame, 500))
        EXPECT_EQ(place, tiny.topLeft());
}

TEST(Colours, BgrValuesKeepRedInTheLowByte) {
    const struct {
        quint32 value;
        QColor colour;
    } cases[] = {
        {0xFF8080, QColor(128, 128, 255)},
        {0xFFFFFF, QColor(255, 255, 255)},
        {0xC0, QColor(192, 0, 0)},
        {0x8000, QColor(0, 128, 0)},
        {0x800000, QColor(0, 0, 128)},
        {0xC0FFC0, QColor(192, 255, 192)},
        {0x0, QColor(0, 0, 0)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(bgrColour(c.value), c.colour) << std::hex << c.value;
}

} // namespace
