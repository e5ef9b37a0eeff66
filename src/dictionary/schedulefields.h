#pragma once

#include "dictionary/classTableFields.h"

// Schedule and bulletin fields: holidays, vacation schedules and bulletin posts (tables H, W and B).

extern classTableFields fieldH1, fieldH2, fieldH3, fieldH4, fieldH5;
extern classTableFields fieldW10, fieldW1, fieldW2, fieldW3, fieldW4, fieldW5, fieldW6, fieldW7, fieldW8, fieldW9;
extern classTableFields fieldB1, fieldB2, fieldB3, fieldB4, fieldB5, fieldB6, fieldB7, fieldB8;

// Each builder lets and registers its table's descriptors in table order; false when one failed.
bool defineHolidayFields();
bool defineVacationScheduleFields();
bool defineBulletinBoardFields();
