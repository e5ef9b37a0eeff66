#pragma once

// Sets gstrNameSortField (session/runstate.h) from the LastFirst preference, taking the codes from the two
// descriptors.
void setNameSortField(bool bolLastFirst);

struct classTableFields;
// The descriptor of that column: E6's while gstrNameSortField names it, else E9's (also while it is unset).
const classTableFields& nameSortColumn();
