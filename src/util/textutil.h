#pragma once

#include <QString>

// The text rotated left by count modulo its length; a count of 0 or less leaves it unchanged.
QString rotateLeft(const QString& text, qint32 count);

// Field n (from 1) of a text joined by one delimiter character, trimmed of blanks. A delimiter between double
// quotes does not split. A missing field gives "" when emptyIfMissing is set, otherwise "__err__".
QString getDelimitedField(const QString& text, qint32 n, const QString& delimiter, bool emptyIfMissing);
