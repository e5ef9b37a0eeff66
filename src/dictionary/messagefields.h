#pragma once

#include "dictionary/classTableFields.h"

// Message fields: notes, phone messages and vacation requests (tables N, P and V).

extern classTableFields fieldN1, fieldN2, fieldN3, fieldN4, fieldN5, fieldN6, fieldN7, fieldN8;
extern classTableFields fieldP1, fieldP2, fieldP3, fieldP4, fieldP5, fieldP6, fieldP7, fieldP8, fieldP9, fieldP10,
    fieldP11, fieldP12, fieldP13, fieldP14, fieldP15, fieldP16, fieldP17, fieldP18, fieldP19, fieldP20, fieldP21,
    fieldP22, fieldP23;
extern classTableFields fieldV1, fieldV2, fieldV3, fieldV4, fieldV5, fieldV6, fieldV7, fieldV8, fieldV9, fieldV10,
    fieldV11;

// Each builder lets and registers its table's descriptors in table order; false when one failed.
bool defineNoteFields();
bool definePhoneMessageFields();
bool defineVacationRequestFields();
