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

QString getPairKey(const QString& text) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return eq < 0 ? text : trimBlanks(text.left(eq));
}

QString getPairValue(const QString& text) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    return eq < 0 ? QString() : trimBlanks(text.mid(eq + 1));
}

qint32 countDelimiters(const QString& text, const QString& delimiter) {
    if (text.isEmpty())
        return -1;
    if (delimiter.isEmpty())
        return 0;
    // Occurrences do not overlap: the text is split at each one in turn.
    qint32 found = 0;
    for (qsizetype at = text.indexOf(delimiter); at >= 0; at = text.indexOf(delimiter, at + delimiter.size()))
        ++found;
    return found;
}

bool containsAnyChar(const QString& text, const QString& characters) {
    for (const QChar c : characters)
        if (text.contains(c, Qt::CaseSensitive))
            return true;
    return false;
}

QString spaceOutChars(const QString& text) {
    QString spaced;
    for (const QChar c : text) {
        spaced += c;
        spaced += QLatin1Char(' ');
    }
    return trimBlanks(spaced);
}

QString nullToTrimmedText(const Variant& value) {
    if (value.isNull())
        return QString();
    return trimBlanks(value.toString());
}

Variant emptyToNull(const Variant& value) {
    if (!value.isNull() && value.toText() == QString())
        return Variant::null();
    return value;
}
