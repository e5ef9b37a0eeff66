/*
 * Decodes a recordset's current row field by field, keeping caches for the reader's life: each
 * field's column index, found once by a case-blind name search; one decoded value per distinct
 * stored text for repeated; and one StoredColumn per field. operator() and repeated decode through
 * decodeFromDB under the field's number.
 */
#include "db/columnreader.h"

#include "db/valuecoding.h"
#include "dictionary/classTableFields.h"

Variant ColumnReader::operator()(const classTableFields& field, std::optional<qint32> lngEncryptCode) {
    return decodeFromDB(stored(field), field.lngID, std::nullopt, std::nullopt, lngEncryptCode);
}

// A linear scan of the cached pairs; a field is cached after its first search whether it was found
// or not, so -1 is remembered too.
qint32 ColumnReader::columnOf(const classTableFields& field) {
    for (const auto& [known, column] : m_columns)
        if (known == &field)
            return column;
    qint32 column = -1; // a field the recordset lacks fails when read, as a look-up by its name does
    for (qint32 i = 0; i < m_rs.fieldCount() && column < 0; ++i)
        if (m_rs.fieldName(i).compare(field.strName, Qt::CaseInsensitive) == 0)
            column = i;
    m_columns.append({&field, column});
    return column;
}

Variant ColumnReader::repeated(const classTableFields& field) {
    const Cell& stored = m_rs.cell(columnOf(field));
    // Only texts are cached by their bytes; a value of any other kind is decoded again on each
    // call.
    if (stored.kind != Cell::Text)
        return (*this)(field);
    Decoded& known = m_repeated[&field];
    const std::string_view bytes(stored.text, std::size_t(stored.length));
    auto found = known.find(bytes);
    if (found == known.end())
        found = known.emplace(std::string(bytes), (*this)(field)).first;
    return found->second;
}

std::shared_ptr<const StoredColumn> ColumnReader::storedColumn(const classTableFields& field) {
    std::shared_ptr<const StoredColumn>& column = m_stored[&field];
    if (!column) {
        const qint32 index = columnOf(field);
        m_rs.cell(index); // a field the recordset lacks fails here, as reading it does
        column = std::make_shared<const StoredColumn>(m_rs, index);
    }
    return column;
}
