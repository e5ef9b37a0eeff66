#include "platform/rowtable.h"

qsizetype RowTable::indexOf(const QString& name) const {
    const auto exact = m_index.constFind(name);
    if (exact != m_index.constEnd())
        return *exact;
    for (qsizetype i = 0; i < names.size(); ++i)
        if (names[i].compare(name, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void RowTable::indexNames() {
    m_index.clear();
    for (qsizetype i = names.size() - 1; i >= 0; --i)
        m_index.insert(names[i], i);
}
