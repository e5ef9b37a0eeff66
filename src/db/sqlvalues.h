#pragma once

#include "dictionary/classTableFields.h"

#include <QString>
#include <optional>

// Values as they stand in statement and filter texts, each coded by encodeForDB for the column it goes
// into or is compared with. Each throws std::runtime_error when the value cannot be coded, which the
// public procedures trap as their own failure.

// A text between double quotes, for statements, a double quote inside doubled so that the engine reads the whole
// text as one value; lngEncryptCode, when given, selects the cipher key of an
// enciphered column in place of the column's own.
QString sqlText(const classTableFields& field, const QString& value,
                std::optional<qint32> lngEncryptCode = std::nullopt);
// sqlText in two steps: the coded text, then the same between the quotes. The engine reads sqlQuoted(t) as t.
QString sqlCoded(const classTableFields& field, const QString& value,
                 std::optional<qint32> lngEncryptCode = std::nullopt);
QString sqlQuoted(const QString& coded);
// The coded value whose text the others give; throws as they do when it has no text.
Variant sqlCodedValue(const classTableFields& field, const Variant& value,
                      std::optional<qint32> lngEncryptCode = std::nullopt);
// A number in decimal digits, bare.
QString sqlNumber(const classTableFields& field, qint32 value);
// Any value in its coded text form, bare.
QString sqlBare(const classTableFields& field, const Variant& value);

// Filter conditions: "code = 'text'" and "code = number".
QString filterText(const classTableFields& field, const QString& value);
QString filterNumber(const classTableFields& field, qint32 value);
