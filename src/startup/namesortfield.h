#pragma once

#include <QString>

// The field code of the column in which user names are given and listed: E9's ("Last, First") while the
// LastFirst preference is on, else E6's ("First Last"). The preferences reset and every application of the
// preferences set it; nothing else writes it. Empty until then, which the user look-ups read as E9.
extern QString gstrNameSortField;

// Sets gstrNameSortField from the LastFirst preference, taking the codes from the two descriptors.
void setNameSortField(bool bolLastFirst);
