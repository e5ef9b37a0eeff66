/*
 * Draws each Picture as a 32-pixel square pixmap with antialiasing: shaded coloured discs, ruled
 * sheets and small drawings, some drawn over a sheet made first. drawn() gives the canvas and runs
 * a drawing function on it; picturePixmap chooses colours and drawings per value, and Rainbow, or
 * any value outside the cases, falls through to rainbowPicture().
 */
#include "toolkit/widgets/pictures.h"

#include "toolkit/widgets/rainbow.h"

#include <QPainter>
#include <QPainterPath>
#include <cmath>
#include <functional>

namespace {

// The side of each picture in pixels; the drawings' coordinates assume it.
constexpr int kSize = 32;

// A drawing on a transparent square, or on the given picture.
QPixmap drawn(const std::function<void(QPainter&)>& draw, QPixmap base = {}) {
    // A null base means a new transparent canvas; a given base is drawn over and returned.
    if (base.isNull()) {
        base = QPixmap(kSize, kSize);
        base.fill(Qt::transparent);
    }
    QPainter p(&base);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    // The painter is ended before base is returned, so the pixmap is no longer being painted on
    // when it leaves.
    p.end();
    return base;
}

QPixmap disc(const QColor& colour) {
    return drawn([&colour](QPainter& p) {
        // The light centre sits above and left of the disc's centre (16, 16), so the disc looks
        // lit from the top left and shades to the full colour by the rim.
        QRadialGradient shade(QPointF(12, 11), 20);
        shade.setColorAt(0, colour.lighter(160));
        shade.setColorAt(1, colour);
        p.setBrush(shade);
        // The outline is a darker shade of the same colour, 1.5 pixels wide on a disc 27 across.
        p.setPen(QPen(colour.darker(170), 1.5));
        p.drawEllipse(QRectF(2.5, 2.5, 27, 27));
    });
}

// A sheet with ruled lines, its top band in a colour.
QPixmap sheet(const QColor& paper, const QColor& band, int lines) {
    return drawn([&](QPainter& p) {
        p.setPen(QPen(Qt::darkGray, 1));
        p.setBrush(paper);
        // Half-pixel offsets put the 1-pixel border on whole pixels; the band fills the inside
        // just below the top edge.
        p.drawRect(QRectF(5.5, 3.5, 21, 25));
        p.fillRect(QRectF(6, 4, 20, 5), band);
        p.setPen(QPen(QColor(90, 90, 140), 1));
        // Lines every 4 pixels from y 13: four lines end at y 25, inside the sheet's bottom; a
        // count of 0 gives a blank sheet.
        for (int i = 0; i < lines; ++i)
            p.drawLine(QPointF(9, 13 + i * 4), QPointF(23, 13 + i * 4));
    });
}

void drawTelephone(QPainter& p) {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(40, 40, 40));
    p.drawRoundedRect(QRectF(6, 16, 20, 12), 3, 3);
    QPainterPath handset;
    handset.moveTo(3, 13);
    // One curve over the body forms the handset, its ends rounded by the pen's round caps.
    handset.cubicTo(6, 2, 26, 2, 29, 13);
    p.setPen(QPen(QColor(40, 40, 40), 5, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(handset);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    // Six white keys in two rows of three, 5 pixels apart across and 4 down.
    for (int row = 0; row < 2; ++row)
        for (int column = 0; column < 3; ++column)
            p.drawEllipse(QPointF(11 + column * 5, 20 + row * 4), 1.2, 1.2);
}

void drawSunOverSea(QPainter& p) {
    p.setPen(QPen(QColor(240, 160, 0), 2));
    // Eight rays at 45-degree steps, each from radius 9 to 13 around the sun's centre (16, 13),
    // outside its 7-pixel disc.
    for (int i = 0; i < 8; ++i) {
        const double angle = i * M_PI / 4;
        p.drawLine(QPointF(16 + 9 * std::cos(angle), 13 + 9 * std::sin(angle)),
                   QPointF(16 + 13 * std::cos(angle), 13 + 13 * std::sin(angle)));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 200, 0));
    p.drawEllipse(QPointF(16, 13), 7, 7);
    // The sea, drawn last, covers the lower rays from y 22 down.
    p.setBrush(QColor(30, 110, 200));
    p.drawRect(QRectF(1, 22, 30, 9));
}

void drawCalendarDays(QPainter& p) {
    p.setPen(QPen(Qt::gray, 1));
    // A 4 by 4 block of 3-pixel squares on a 4-pixel pitch, inside the white sheet under its red
    // band.
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            p.drawRect(QRectF(8 + column * 4, 11 + row * 4, 3, 3));
}

void drawInbox(QPainter& p) {
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.setBrush(QColor(250, 250, 235));
    p.drawRect(QRectF(9, 4, 14, 14));
    // The tray's top edge dips between x 11 and 21 to form its opening, and it covers the lower
    // part of the paper drawn first.
    const QPolygonF tray({{3, 16}, {11, 16}, {13, 20}, {19, 20}, {21, 16}, {29, 16}, {29, 28}, {3, 28}});
    p.setBrush(QColor(70, 120, 190));
    p.drawPolygon(tray);
}

void drawBinding(QPainter& p) {
    p.setPen(QPen(Qt::black, 1.5));
    // Five short strokes at the sheet's left edge, 4 pixels apart from y 8.
    for (int i = 0; i < 5; ++i)
        p.drawLine(QPointF(4, 8 + i * 4), QPointF(8, 8 + i * 4));
}

void drawNoticeBoard(QPainter& p) {
    p.setPen(QPen(QColor(90, 50, 20), 2));
    p.setBrush(QColor(200, 150, 90));
    p.drawRect(QRectF(3, 5, 26, 21));
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(8, 10, 12, 10));
    p.setBrush(QColor(210, 20, 20));
    // The red pin sits on the white note's top edge.
    p.drawEllipse(QPointF(14, 10), 2.5, 2.5);
}

void drawKey(QPainter& p) {
    p.setPen(QPen(QColor(150, 110, 0), 2));
    p.setBrush(QColor(230, 190, 40));
    p.drawEllipse(QPointF(10, 11), 7, 7);
    p.drawLine(QPointF(15, 16), QPointF(28, 29));
    p.drawLine(QPointF(24, 25), QPointF(27, 22));
    p.drawLine(QPointF(21, 22), QPointF(24, 19));
    p.setBrush(Qt::white);
    // The hole is drawn after the bow, so it shows over its fill.
    p.drawEllipse(QPointF(9, 10), 2, 2);
}

} // namespace

QPixmap picturePixmap(Picture picture) {
    switch (picture) {
    case Picture::Green:
        return disc(QColor(0, 160, 0));
    case Picture::Red:
        return disc(QColor(200, 0, 0));
    case Picture::Blue:
        return disc(QColor(0, 70, 210));
    case Picture::Yellow:
        return disc(QColor(235, 200, 0));
    case Picture::Note:
        return sheet(QColor(255, 250, 170), QColor(230, 200, 60), 4);
    case Picture::Phone:
        return drawn(drawTelephone);
    case Picture::Vacation:
        return drawn(drawSunOverSea);
    case Picture::Calendar:
        // Calendar and Log draw over a sheet, passed to drawn() as the base.
        return drawn(drawCalendarDays, sheet(Qt::white, QColor(200, 30, 30), 0));
    case Picture::Inbox:
        return drawn(drawInbox);
    case Picture::Log:
        return drawn(drawBinding, sheet(QColor(240, 235, 210), QColor(120, 70, 30), 4));
    case Picture::BBS:
        return drawn(drawNoticeBoard);
    case Picture::Admin:
        return drawn(drawKey);
    case Picture::Rainbow:
        break;
    }
    return rainbowPicture();
}
