/*
 * Keeps two parallel lists, the descriptors and their keys, always changed together at the same
 * index so that key i belongs to member i. Positions are 1-based at the interface and converted to
 * list indexes inside.
 */
#include "dictionary/classColTableFields.h"

classColTableFields gcolTableFields;

classTableFields* classColTableFields::Add(classTableFields& objNewMember, const QString& sKey) {
    // An empty key never matches in indexOf, so any number of keyless members can be added.
    if (indexOf(sKey) >= 0)
        return nullptr;
    m_fields.append(&objNewMember);
    m_keys.append(sKey);
    return &objNewMember;
}

classTableFields* classColTableFields::Item(qint32 position) const {
    return position >= 1 && position <= Count() ? m_fields[position - 1] : nullptr;
}

classTableFields* classColTableFields::Item(const QString& key) const {
    const qsizetype i = indexOf(key);
    return i < 0 ? nullptr : m_fields[i];
}

bool classColTableFields::Remove(qint32 position) {
    if (position < 1 || position > Count())
        return false;
    m_fields.removeAt(position - 1);
    m_keys.removeAt(position - 1);
    return true;
}

bool classColTableFields::Remove(const QString& key) {
    const qsizetype i = indexOf(key);
    if (i < 0)
        return false;
    return Remove(qint32(i + 1));
}

qsizetype classColTableFields::indexOf(const QString& key) const {
    if (key.isEmpty())
        return -1;
    for (qsizetype i = 0; i < m_keys.size(); ++i)
        if (m_keys[i].compare(key, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}
