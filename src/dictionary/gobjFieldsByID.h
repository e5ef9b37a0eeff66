#pragma once

#include "dictionary/classTableFields.h"

#include <stdexcept>

// The field registry: slot n holds the descriptor whose number is n (1..1000), or nothing.
class FieldRegistry {
public:
    static constexpr qint32 kSlots = 1000;

    // The descriptor in slot n, or nullptr; throws std::out_of_range outside 1..1000.
    classTableFields* operator()(qint32 n) const;
    // The descriptor in slot n, or nullptr; never throws.
    classTableFields* find(qint32 n) const;
    // The lowest slot from 1 upward that holds no descriptor; 0 when all are filled.
    qint32 lowestEmptySlot() const;
    qint32 count() const;

private:
    friend void registerField(classTableFields& descriptor);
    classTableFields* m_slots[kSlots] = {};
};

extern FieldRegistry gobjFieldsByID;

// Registers a descriptor at its number. A number outside 1..1000 throws std::out_of_range and registers
// nothing; a number already taken shows "The ID n already exists." and keeps the first descriptor.
void registerField(classTableFields& descriptor);
