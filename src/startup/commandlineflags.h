#pragma once

// The command-line switches of this run; all start false and are set only by the command-line handling.
extern bool gbolIniPathLocked; // "-Profile" named an existing file: strIniPath is fixed for the run
extern bool gbolNoUser;        // "-NoUser"
extern bool gbolQuiet;         // "-Quiet"
