#pragma once

#include "platform/recordset.h"
#include "platform/variant.h"

// One column of a read kept as stored, for a list that decodes only the few values it shows: the read's rows
// stay shared, so thousands of rows make no value each until asked.
class StoredColumn {
public:
    // The column at that index of the rows, in their order as read; the rows must have no filter or sort.
    StoredColumn(const Recordset& rows, qint32 column) : m_rows(rows.clone()), m_column(column) {}

    // The stored value of a row, counted from 0; fails as a read past the last row does.
    Variant at(qint32 row) const;

private:
    mutable Recordset m_rows; // its own cursor
    qint32 m_column;
};
