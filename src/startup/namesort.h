#pragma once

#include <QString>

// The field code of the name column by which users are listed and looked up: E9 ("Last, First") or E6
// ("First Last"). Set by the preferences reset and by every application of the preferences.
extern QString gstrNameSortField;

// Sets gstrNameSortField from the LastFirst preference, taking the codes from the two descriptors.
void setNameSortField(bool bolLastFirst);
