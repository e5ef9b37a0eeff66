#pragma once

#include <QString>

// What this run holds in memory beside the two settings objects and the statistics counters.

// The command-line switches; all start false and are set only by the command-line handling.
extern bool gbolIniPathLocked; // "-Profile" named an existing file: strIniPath is fixed for the run
extern bool gbolNoUser;        // "-NoUser"
extern bool gbolQuiet;         // "-Quiet"

// Set by the preferences dialog when the database path was changed; the Preferences command reconnects then.
extern bool gbolReconnectPending;

// True while the preferences dialog turns the current user's password option on (its box ticked, the option off
// when the dialog loaded), until it reloads or unloads. The login meanwhile neither clears a password set for the
// option, nor leaves the option on without one when the user refuses to set it.
extern bool gbolEnablingPassword;

// Whether the value coder exchanges the two quote characters for their stand-ins; on from the start.
extern bool gbolSwapQuotes;

// The field code of the column in which user names are given and listed: E9's ("Last, First") while the
// LastFirst preference is on, else E6's ("First Last"). The preferences reset and every application of the
// preferences set it (setNameSortField); nothing else writes it. Empty until then, which the user look-ups read
// as E9.
extern QString gstrNameSortField;

// Puts the whole session state back to how a new run starts: empty settings objects, the switches and the
// name-sort column as above, zero counters. The program calls it once at start; test fixtures before each test.
void resetRunState();
