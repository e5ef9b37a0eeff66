#pragma once

#include "dictionary/classTableFields.h"

#include <span>

// The lower and upper bound of a number; a row without bounds leaves both at 0.
struct FieldBounds {
    bool set = false;
    qint32 min = 0;
    qint32 max = 0;
};

// One row of a field table: every value that a builder lets on one descriptor before registering it.
struct FieldRow {
    classTableFields* field = nullptr;
    bool encrypted = false;
    qint32 id = 0;
    const char* code = "";
    const char* description = "";
    Variant defaultValue;
    Variant errorValue;
    qint32 maxLengthDB = 0;
    qint32 maxLengthField = 0;
    FieldBounds bounds{};
    qint32 type = 0; // intType; 0 where the builder sets none
    const char* helpBox = "";
};

// Lets each row's values on its descriptor and registers it, row after row. False when a registration fails
// (a number outside 1..1000): that row and the rows after it stay unregistered, the later ones untouched.
bool buildFields(std::span<const FieldRow> rows);

// Short spellings that keep the field tables readable.
namespace fieldrow {

constexpr bool enciphered = true;
constexpr bool plain = false;
constexpr qint32 noType = 0;
constexpr qint32 numberType = 3;
constexpr qint32 textType = 8;
constexpr FieldBounds unbounded{};

constexpr FieldBounds bounded(qint32 min, qint32 max) {
    return {true, min, max};
}
inline Variant i16(qint16 value) {
    return Variant::fromInt16(value);
}
inline Variant i32(qint32 value) {
    return Variant::fromInt32(value);
}
inline Variant text(const QString& value) {
    return Variant(value);
}

} // namespace fieldrow
