#pragma once

// Loads the workstation profile: the preferences from their defaults, the
// per-user values, the client version, then the database (asking for one while
// it is missing or invalid, or the first set-up question when there is no
// profile file yet) and the profile's keys, and applies the preferences.
// bolStartup: a start or a connect the user asked for (the start-up error flag
// is reset and read first); false for the automatic reconnection. True when
// strDbLocation names a database that passed the check: the caller connects.
bool loadProfile(bool bolStartup);

// Writes the profile's kept keys and then the per-user values. Stops silently
// at a failure.
void saveProfile();
// The profile's kept keys alone; false at the first key that was not written, the later ones left unwritten.
bool saveProfileKeys();
