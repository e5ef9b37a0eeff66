#pragma once

#include "dictionary/classTableFields.h"

#include <QList>

// An ordered collection of field descriptors (not owned), each member with an optional text key. Keys are
// matched without regard to letter case and are unique.
class classColTableFields {
public:
    // Appends the descriptor, under the key when it is not empty, and gives it back; nullptr (nothing added)
    // when another member already has that key.
    classTableFields* Add(classTableFields& objNewMember, const QString& sKey = QString());
    // The member at a 1-based position or with a key; nullptr when there is none.
    classTableFields* Item(qint32 position) const;
    classTableFields* Item(const QString& key) const;
    qint32 Count() const { return qint32(m_fields.size()); }
    // Removes the member at that position or with that key; false when there is none.
    bool Remove(qint32 position);
    bool Remove(const QString& key);

    // Walks the members in their order.
    QList<classTableFields*>::const_iterator begin() const { return m_fields.cbegin(); }
    QList<classTableFields*>::const_iterator end() const { return m_fields.cend(); }

private:
    qsizetype indexOf(const QString& key) const;
    QList<classTableFields*> m_fields;
    QList<QString> m_keys; // "" for a member without a key
};

// The program's one collection; it stays empty.
extern classColTableFields gcolTableFields;
