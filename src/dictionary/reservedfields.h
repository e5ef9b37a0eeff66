#pragma once

#include "dictionary/classTableFields.h"

// Fields of the tables that are created but hold no data the client uses (tables L, O, R and C).

extern classTableFields fieldL1, fieldL2, fieldL3, fieldL4, fieldL5;
extern classTableFields fieldO1, fieldO2, fieldO3, fieldO4, fieldO5, fieldO6, fieldO7, fieldO8, field09, field010,
    field011, field012, field013;
extern classTableFields fieldR1, fieldR2, fieldR3, fieldR4, fieldR5, fieldR6, fieldR7;
extern classTableFields fieldC1, fieldC2, fieldC3, fieldC4, fieldC5, fieldC6, fieldC7, fieldC8, fieldC9;

// Each builder lets and registers its table's descriptors in table order; false when one failed.
bool defineMemoListFields();
bool defineOutOfOfficeFields();
bool defineResourceFields();
bool defineResourceScheduleFields();
