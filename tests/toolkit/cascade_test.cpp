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
