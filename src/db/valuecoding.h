#pragma once

#include "platform/variant.h"
#include "session/runstate.h"

#include <optional>

class Recordset;
struct classTableFields;

// Stored quotes (gbolSwapQuotes): while on, a double quote is stored as U+00FF and an apostrophe as U+00FE, so
// statements can delimit texts with double quotes and recordset filters with apostrophes.

// The stored form of a value, and the value read back from a stored form. The field number selects the
// descriptor whose fallback, cipher flag and key selector apply; each optional argument that is given wins
// over the descriptor. Without a field number: fallback "", no cipher, key selector 0. Empty and null give
// the fallback; a field number outside 1..1000 or naming an empty slot gives the empty value.
Variant encodeForDB(const Variant& vntValue, std::optional<qint32> lngID = std::nullopt,
                    const std::optional<Variant>& varErrorValue = std::nullopt,
                    std::optional<bool> bolEncrypted = std::nullopt,
                    std::optional<qint32> lngEncryptCode = std::nullopt);
Variant decodeFromDB(const Variant& vntValue, std::optional<qint32> lngID = std::nullopt,
                     const std::optional<Variant>& varErrorValue = std::nullopt,
                     std::optional<bool> bolEncrypted = std::nullopt,
                     std::optional<qint32> lngEncryptCode = std::nullopt);

// The current row's value of a field's column, decoded for that field.
Variant decodeField(const Recordset& rs, const classTableFields& field);
