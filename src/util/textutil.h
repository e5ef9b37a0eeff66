#pragma once

#include "platform/variant.h"

#include <QString>
#include <QStringList>

// The text rotated left by count modulo its length; a count of 0 or less leaves it unchanged.
QString rotateLeft(const QString& text, qint32 count);

// Field n (from 1) of a text joined by one delimiter character, trimmed of blanks. A delimiter between double
// quotes does not split. A missing field gives "" when emptyIfMissing is set, otherwise "__err__".
QString getDelimitedField(const QString& text, qint32 n, const QString& delimiter, bool emptyIfMissing);
// Fields 1..count in one pass, each as getDelimitedField gives it, emptyIfMissing from field firstOptional on.
QStringList getDelimitedFields(const QString& text, qint32 count, const QString& delimiter, qint32 firstOptional);
// Every field the text has, each as getDelimitedField gives it, in one pass.
QStringList getAllDelimitedFields(const QString& text, const QString& delimiter);

// The key and the value of a "key = value" text, each trimmed of blanks. Without "=" the whole text is the key
// and the value is "".
QString getPairKey(const QString& text);
QString getPairValue(const QString& text);

// Occurrences of the delimiter in the text; -1 for an empty text.
qint32 countDelimiters(const QString& text, const QString& delimiter);

// True when any one of the characters occurs in the text.
bool containsAnyChar(const QString& text, const QString& characters);
// The characters separated by single blanks, for listing them in a message: "!@#" gives "! @ #".
QString spaceOutChars(const QString& text);

// "" for Null; otherwise the value as text, trimmed of blanks.
QString nullToTrimmedText(const Variant& value);
// Null for a value whose text is "" (an unset value included); otherwise the value itself.
Variant emptyToNull(const Variant& value);
