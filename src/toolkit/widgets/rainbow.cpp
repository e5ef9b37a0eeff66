#include "toolkit/widgets/rainbow.h"

#include <QIcon>

QPixmap rainbowPicture() {
    return QIcon(QStringLiteral(":/icons/brevantix.png")).pixmap(32, 32);
}
