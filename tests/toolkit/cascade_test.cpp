#include "toolkit/cascade.h"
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
