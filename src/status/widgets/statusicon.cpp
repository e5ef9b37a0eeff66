/*
 * Draws a status's window icon: an antialiased disc in the status colour for the four known
 * statuses, otherwise the rainbow picture.
 */
#include "status/widgets/statusicon.h"

#include "toolkit/widgets/rainbow.h"

#include <QPainter>
#include <QPixmap>

namespace {

QIcon disc(const QColor& colour) {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour.darker(150), 2));
    painter.setBrush(colour);
    // Inset by 2 pixels so the 2-pixel outline, a darker shade of the fill, stays inside the
    // 32-pixel picture.
    painter.drawEllipse(QRectF(2, 2, 28, 28));
    return QIcon(picture);
}

} // namespace

QIcon statusIcon(const QString& strStatus) {
    if (strStatus == QStringLiteral("IN"))
        return disc(Qt::green);
    if (strStatus == QStringLiteral("OUT"))
        return disc(Qt::red);
    if (strStatus == QStringLiteral("DND"))
        return disc(Qt::blue);
    if (strStatus == QStringLiteral("VACA"))
        return disc(Qt::yellow);
    return QIcon(rainbowPicture());
}
