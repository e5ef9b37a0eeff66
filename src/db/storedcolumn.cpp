/*
 * Reads one stored cell by moving a private cursor forward from the first row.
 */
#include "db/storedcolumn.h"

Variant StoredColumn::at(qint32 row) const {
    m_rows.moveFirst();
    m_rows.move(row);
    return m_rows.field(m_column);
}
