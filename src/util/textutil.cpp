#include "util/textutil.h"

#include "platform/cp1252.h"

QString rotateLeft(const QString& text, qint32 count) {
    if (text.isEmpty() || count <= 0)
        return text;
    const qsizetype r = count % text.size();
    return text.mid(r) + text.left(r);
}

QString getDelimitedField(const QString& text, qint32 n, const QString& delimiter, bool emptyIfMissing) {
    bool inQuotes = false;
    qint32 field = 1;
    qsizetype start = -1;
    qsizetype end = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            continue;
        }
        if (field == n && start < 0)
            start = i;
        if (!inQuotes && delimiter.size() == 1 && c == delimiter[0]) {
            ++field;
            if (field > n) {
                end = i;
                break;
            }
        }
    }
    if (start < 0)
        return emptyIfMissing ? QString() : QStringLiteral("__err__");
    if (end < 0)
        end = text.size();
    return trimBlanks(text.mid(start, end - start));
}
