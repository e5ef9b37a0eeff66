/*
 * Keeps descriptors in a fixed array of 1000 pointers, slot n-1 for number n. registerField is the
 * only writer; the methods shown here only read.
 */
#include "dictionary/gobjFieldsByID.h"

#include "platform/boxes.h"

FieldRegistry gobjFieldsByID;

classTableFields* FieldRegistry::operator()(qint32 n) const {
    if (n < 1 || n > kSlots)
        throw std::out_of_range("subscript out of range");
    return m_slots[n - 1];
}

classTableFields* FieldRegistry::find(qint32 n) const {
    return n < 1 || n > kSlots ? nullptr : m_slots[n - 1];
}

qint32 FieldRegistry::lowestEmptySlot() const {
    for (qint32 n = 1; n <= kSlots; ++n)
        if (!m_slots[n - 1])
            return n;
    return 0;
}

qint32 FieldRegistry::count() const {
    qint32 filled = 0;
    for (const classTableFields* d : m_slots)
        filled += d ? 1 : 0;
    return filled;
}

void registerField(classTableFields& descriptor) {
    const qint32 n = descriptor.lngID;
    if (n < 1 || n > FieldRegistry::kSlots)
        throw std::out_of_range("subscript out of range");
    classTableFields*& slot = gobjFieldsByID.m_slots[n - 1];
    // A taken slot keeps its first descriptor. The message shows the slot's number, equal to n,
    // and the later descriptor is dropped without raising a failure.
    if (slot) {
        msgBox(QStringLiteral("The ID %1 already exists.").arg(slot->lngID));
        return;
    }
    slot = &descriptor;
}
