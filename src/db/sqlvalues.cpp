/*
 * Turns values into statement and filter text: each value is coded by encodeForDB for its column,
 * textOf takes the coded value's text or throws, and the public functions then add quotes or a
 * filter prefix.
 */
#include "db/sqlvalues.h"

#include "db/valuecoding.h"
#include "dictionary/constants.h"

#include <QStringBuilder>
#include <stdexcept>

namespace {

// Only the column's lngID and the optional key reach encodeForDB; its two other parameters stay
// empty.
Variant codedValue(const classTableFields& field, const Variant& value, std::optional<qint32> lngEncryptCode) {
    return encodeForDB(value, field.lngID, std::nullopt, std::nullopt, lngEncryptCode);
}

QString textOf(const classTableFields& field, const Variant& coded) {
    const auto text = coded.toText();
    if (!text)
        throw std::runtime_error("value cannot be coded for " + field.strName.toStdString());
    return *text;
}

QString coded(const classTableFields& field, const Variant& value,
              std::optional<qint32> lngEncryptCode = std::nullopt) {
    return textOf(field, codedValue(field, value, lngEncryptCode));
}

} // namespace

Variant sqlCodedValue(const classTableFields& field, const Variant& value, std::optional<qint32> lngEncryptCode) {
    Variant coded = codedValue(field, value, lngEncryptCode);
    // Every whole number has its digits.
    if (!coded.isInteger())
        textOf(field, coded);
    // The coded Variant itself is returned; integers skip the text check above.
    return coded;
}

QString sqlText(const classTableFields& field, const QString& value, std::optional<qint32> lngEncryptCode) {
    return sqlQuoted(sqlCoded(field, value, lngEncryptCode));
}

QString sqlCoded(const classTableFields& field, const QString& value, std::optional<qint32> lngEncryptCode) {
    return coded(field, Variant(value), lngEncryptCode);
}

QString sqlQuoted(const QString& coded) {
    // While quotes are exchanged none is left; otherwise a doubled one keeps the value inside its delimiters.
    QString text = coded;
    // Example: with gstrQuote as a double quote, the coded text a"b becomes "a""b".
    text.replace(gstrQuote, gstrQuote + gstrQuote);
    return gstrQuote % text % gstrQuote;
}

QString sqlNumber(const classTableFields& field, qint32 value) {
    return sqlBare(field, Variant::fromInt32(value));
}

QString sqlBare(const classTableFields& field, const Variant& value) {
    return coded(field, value);
}

QString filterText(const classTableFields& field, const QString& value) {
    // Filter text puts the coded value between single quotes, where statement text uses gstrQuote.
    return field.strName % u" = '" % coded(field, Variant(value)) % u"'";
}

QString filterNumber(const classTableFields& field, qint32 value) {
    return field.strName % u" = " % coded(field, Variant::fromInt32(value));
}
