#include "util/textutil.h"

QString rotateLeft(const QString& text, qint32 count) {
    if (text.isEmpty() || count <= 0)
        return text;
    const qsizetype r = count % text.size();
    return text.mid(r) + text.left(r);
}
