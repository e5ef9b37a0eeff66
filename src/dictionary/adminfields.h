#pragma once

#include "dictionary/classTableFields.h"

// Settings fields: the columns of the single settings row (table A).

extern classTableFields fieldA1, fieldA2, fieldA3, fieldA4, fieldA5, fieldA6, fieldA7, fieldA8, fieldA11, fieldA12,
    fieldA13, fieldA14, fieldA15, fieldA16, fieldA17, fieldA18, fieldA19, fieldA20, fieldA21, fieldA22, fieldA23,
    fieldA24, fieldA25, fieldA26, fieldA27, fieldA28, fieldA39, fieldA40, fieldA41, fieldA42, fieldA43, fieldA44,
    fieldA45, fieldA46, fieldA47, fieldA48, fieldA49, fieldA50, fieldA51, fieldA52, fieldA53, fieldA54, fieldA55,
    fieldA56, fieldA71, fieldA72, fieldA57, fieldA58, fieldA59, fieldA60, fieldA61, fieldA62, fieldA63, fieldA64,
    fieldA65, fieldA67, fieldA68, fieldA69, fieldA70, fieldA73, fieldA74, fieldA75, fieldA76;

// Each builder lets and registers its table's descriptors in table order; false when one failed.
bool defineAdminFields();
