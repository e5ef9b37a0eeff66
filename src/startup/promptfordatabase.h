#pragma once

// Lets the user point the workstation at a database: a new one made by the
// setup wizard, or an existing file that passes the database check. True:
// classMyPreferences.strDbLocation holds it (nothing is saved here). False: the
// user gave up or something failed; the client is put offline and strDbLocation
// is unchanged.
bool promptForDatabase();
