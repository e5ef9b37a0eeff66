/*
 * Text helpers for fields, key-value pairs and delimiters. The three field readers share
 * visitFields, which finds each field's bounds in one pass, and fieldText, which turns bounds into
 * trimmed text or the missing-field marker; the rest stand alone.
 */
#include "util/textutil.h"

#include "platform/cp1252.h"

#include <algorithm>
#include <utility>

QString rotateLeft(const QString& text, qint32 count) {
    if (text.isEmpty() || count <= 0)
        return text;
    // The modulo brings any count within the length: "abcde" rotated by 7 uses r = 2 and gives
    // "cdeab".
    const qsizetype r = count % text.size();
    return text.mid(r) + text.left(r);
}

namespace {

const QString kMissingField = QStringLiteral("__err__");

// Calls visit(start, end) for each field of the text in turn until it returns false. A quote toggles whether
// delimiters split and is never where a field starts; a field without any other character is missing, and so are
// all after it.
template <typename Visit> void visitFields(const QString& text, const QString& delimiter, Visit visit) {
    // A delimiter of any length other than one never splits, so the whole text is one field.
    const bool splits = delimiter.size() == 1;
    bool inQuotes = false;
    qsizetype start = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == QLatin1Char('"')) {
            inQuotes = !inQuotes;
            continue;
        }
        if (start < 0)
            start = i;
        if (!inQuotes && splits && c == delimiter[0]) {
            if (!visit(start, i))
                return;
            start = -1;
        }
    }
    // The field after the last delimiter is visited only if it has a character other than a quote:
    // "a,b," gives two fields.
    if (start >= 0)
        visit(start, text.size());
}

QString fieldText(const QString& text, std::pair<qsizetype, qsizetype> bounds, bool emptyIfMissing) {
    if (bounds.first < 0)
        return emptyIfMissing ? QString() : kMissingField;
    return trimBlanks(text.mid(bounds.first, bounds.second - bounds.first));
}

} // namespace

QString getDelimitedField(const QString& text, qint32 n, const QString& delimiter, bool emptyIfMissing) {
    std::pair<qsizetype, qsizetype> found{-1, -1};
    qsizetype field = 0;
    if (n >= 1)
        visitFields(text, delimiter, [&](qsizetype start, qsizetype end) {
            // For "a,b,c" and n = 2, the second visit counts 2, records (2, 3) and stops the scan.
            if (++field < n)
                return true;
            found = {start, end};
            return false;
        });
    return fieldText(text, found, emptyIfMissing);
}

QStringList getDelimitedFields(const QString& text, qint32 count, const QString& delimiter, qint32 firstOptional) {
    QStringList fields;
    if (count >= 1)
        visitFields(text, delimiter, [&](qsizetype start, qsizetype end) {
            fields.append(fieldText(text, {start, end}, true));
            // Returning false once count fields are collected stops the scan, so later fields are
            // never read.
            return fields.size() < count;
        });
    while (fields.size() < count)
        fields.append(fieldText(text, {-1, -1}, fields.size() + 1 >= firstOptional));
    return fields;
}

QStringList getAllDelimitedFields(const QString& text, const QString& delimiter) {
    QStringList fields;
    visitFields(text, delimiter, [&](qsizetype start, qsizetype end) {
        fields.append(fieldText(text, {start, end}, true));
        return true;
    });
    return fields;
}

QString getPairKey(const QString& text) {
    const qsizetype eq = text.indexOf(QLatin1Char('='));
    // Only the first "=" splits, so "a = b = c" gives key "a" and value "b = c"; without one the
    // text is returned as given.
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
    // Searching resumes after each match, so "aa" occurs twice in "aaaa", not three times.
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
