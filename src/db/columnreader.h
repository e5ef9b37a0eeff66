#pragma once

#include "db/storedcolumn.h"
#include "platform/recordset.h"
#include "platform/variant.h"

#include <QVarLengthArray>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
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
    // The field's whole column as stored, one for the reader's life: the recordset must have no filter or sort.
    std::shared_ptr<const StoredColumn> storedColumn(const classTableFields& field);
    // The same as operator() for a field whose rows repeat a few stored texts (days, names), decoded once per
    // distinct stored text in the reader's life: the rows then share one text each instead of making their own.
    Variant repeated(const classTableFields& field);

private:
    qint32 columnOf(const classTableFields& field);

    // Looks a stored text up by its bytes without copying them.
    struct BytesHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view bytes) const { return std::hash<std::string_view>{}(bytes); }
    };
    using Decoded = std::unordered_map<std::string, Variant, BytesHash, std::equal_to<>>;

    const Recordset& m_rs;
    QVarLengthArray<std::pair<const classTableFields*, qint32>, 12> m_columns;
    std::unordered_map<const classTableFields*, Decoded> m_repeated;
    std::unordered_map<const classTableFields*, std::shared_ptr<const StoredColumn>> m_stored;
};
