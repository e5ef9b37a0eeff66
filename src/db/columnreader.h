#pragma once

#include "platform/recordset.h"
#include "platform/variant.h"

#include <QVarLengthArray>
#include <optional>
#include <utility>

struct classTableFields;

// Decodes columns of a recordset's current row by their fields, as decodeField does, finding each field's
// column once: a list that reads thousands of rows then pays no name look-up per value.
class ColumnReader {
public:
    explicit ColumnReader(const Recordset& rs) : m_rs(rs) {}

    // lngEncryptCode: the code a field enciphered under the row's own user is read with.
    Variant operator()(const classTableFields& field, std::optional<qint32> lngEncryptCode = std::nullopt);
    // The value as stored, for decoding later.
    Variant stored(const classTableFields& field) { return m_rs.field(columnOf(field)); }

private:
    qint32 columnOf(const classTableFields& field);

    const Recordset& m_rs;
    QVarLengthArray<std::pair<const classTableFields*, qint32>, 12> m_columns;
};
