/*
 * Converts between twips and pixels using the primary screen's logical dots per inch, or 96
 * without a screen. Each conversion rounds to the nearest whole unit.
 */
#include "toolkit/widgets/twips.h"

#include <QGuiApplication>
#include <QScreen>

namespace {

constexpr qreal kTwipsPerInch = 1440;
constexpr qreal kUsualDpi = 96;

qreal dotsPerInch() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->logicalDotsPerInch() : kUsualDpi;
}

} // namespace

int twips(int value) {
    return qRound(value * dotsPerInch() / kTwipsPerInch);
}

QRect twipsRect(int left, int top, int width, int height) {
    return QRect(twips(left), twips(top), twips(width), twips(height));
}

QSize twipsSize(int width, int height) {
    return QSize(twips(width), twips(height));
}

QPoint twipsPoint(const QPoint& value) {
    return QPoint(twips(value.x()), twips(value.y()));
}

qint32 pixelsInTwips(int pixels) {
    // The inverse of twips: 1 pixel at 96 dpi gives 1440 / 96 = 15 twips.
    return qRound(pixels * kTwipsPerInch / dotsPerInch());
}

QPoint screenTwips(const QPoint& value) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    // Offsets by the primary screen's top left in the virtual desktop, so the point lands on that
    // screen.
    const QPoint origin = screen ? screen->geometry().topLeft() : QPoint();
    return origin + twipsPoint(value);
}
