/*
 * Paints the logo onto a transparent 32 by 32 pixmap: four antialiased quarter pies, then a thin
 * dark outline over them.
 */
#include "toolkit/widgets/rainbow.h"

#include <QPainter>

QPixmap rainbowPicture() {
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF disc(2.5, 2.5, 27, 27);
    const QColor quarters[] = {QColor(220, 30, 30), QColor(240, 200, 0), QColor(0, 160, 0), QColor(0, 80, 220)};
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 4; ++i) {
        p.setBrush(quarters[i]);
        // Qt angles count sixteenths of a degree anticlockwise from three o'clock, so red spans 0
        // to 90 degrees.
        p.drawPie(disc, i * 90 * 16, 90 * 16);
    }
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(60, 60, 60), 1.5));
    p.drawEllipse(disc);
    return pixmap;
}
