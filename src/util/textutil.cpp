#include "util/textutil.h"

#include "platform/cp1252.h"

#include <QVarLengthArray>
#include <algorithm>
#include <utility>

QString rotateLeft(const QString& text, qint32 count) {
    if (text.isEmpty() || count <= 0)
        return text;
    const qsizetype r = count % text.size();
    return text.mid(r) + text.left(r);
}

namespace {

const QString kMissingField = QStringLiteral("__err__");

// Where fields 1..count of a text start and end; a start of -1 marks a missing field. A quote toggles whether
// delimiters split and is never where a field starts.
QVarLengthArray<std::pair<qsizetype, qsizetype>, 16> fieldBounds(const QString& text, qint32 count,
                                                                 const QString& delimiter) {
    QVarLengthArray<std::pair<qsizetype, qsizetype>, 16> bounds(std::max(count, 0), {-1, text.size()});
    const bool splits = delimiter.size() == 1;
    bool inQuotes = false;
    qint32 field = 1;
    for (qsizetype i = 0; i < text.size() && field <= count; ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            continue;
        }
        auto& [start, end] = bounds[field - 1];
        if (start < 0)
            start = i;
        if (!inQuotes && splits && c == delimiter[0]) {
            end = i;
            ++field;
        }
    }
    return bounds;
}

QString fieldText(const QString& text, std::pair<qsizetype, qsizetype> bounds, bool emptyIfMissing) {
    if (bounds.first < 0)
        return emptyIfMissing ? QString() : kMissingField;
    return trimBlanks(text.mid(bounds.first, bounds.second - bounds.first));
}

} // namespace

QString getDelimitedField(const QString& text, qint32 n, const QString& delimiter, bool emptyIfMissing) {
    if (n < 1)
        return emptyIfMissing ? QString() : kMissingField;
    return fieldText(text, fieldBounds(text, n, delimiter)[n - 1], emptyIfMissing);
}

QStringList getDelimitedFields(const QString& text, qint32 count, const QString& delimiter, qint32 firstOptional) {
    const auto bounds = fieldBounds(text, count, delimiter);
    QStringList fields;
    fields.reserve(bounds.size());
    for (qsizetype i = 0; i < bounds.size(); ++i)
        fields.append(fieldText(text, bounds[i], i + 1 >= firstOptional));
    return fields;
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
