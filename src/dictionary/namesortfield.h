#pragma once

// Sets gstrNameSortField (session/runstate.h) from the LastFirst preference, taking the codes from the two
// descriptors.
void setNameSortField(bool bolLastFirst);
