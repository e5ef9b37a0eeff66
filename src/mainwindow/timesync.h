#pragma once

// Time synchronisation: starts "net time \\<computer>" against the computer named in the settings
// (classDBAdmin.strSyncComputerTimeName) and does not wait for it. The name is accepted only as a host name (a
// letter or digit, then up to 44 letters, digits, dots, underscores or hyphens) and goes to the program as one
// argument, never through a shell; any other name starts nothing and is reported to the debug trace. True when
// no computer is named or the command started; false otherwise.
bool syncComputerTime();
