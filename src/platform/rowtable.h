#pragma once

#include "platform/variant.h"

#include <QHash>
#include <QStringList>
#include <vector>

// The rows of one query result, row by row, each with one value per column. Recordsets and their clones
// share one table; it is never changed once built.
struct RowTable {
    QStringList names;
    std::vector<Variant> cells;
    qsizetype rowCount = 0;

    qsizetype columnCount() const { return names.size(); }
    const Variant& at(qsizetype row, qsizetype column) const { return cells[row * names.size() + column]; }
    // The column of that name, letter case ignored; -1 when there is none.
    qsizetype indexOf(const QString& name) const;
    // Builds the name index; call once the names are set.
    void indexNames();

private:
    QHash<QString, qsizetype> m_index;
};
