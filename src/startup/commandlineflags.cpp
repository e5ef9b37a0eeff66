/*
 * The storage for the switch flags, initialized here before any command-line handling runs.
 */
#include "startup/commandlineflags.h"

bool gbolIniPathLocked = false;
bool gbolNoUser = false;
bool gbolQuiet = false;
