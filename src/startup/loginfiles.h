#pragma once

// The files that a login keeps in step outside the database: the start-at-login entry, the profile and the
// per-user values. A refresh pass that reads nothing from the database still puts back what was removed or
// changed there meanwhile, telling a change by each file's identity alone.

// Adds or removes the start-at-login entry to match the preference. A failed write leaves the entry as it was;
// it is tried again at the next call.
void keepStartAtLoginInStep(bool bolStart);

// Notes the files as they stand now, after a login kept them in step.
void noteLoginFiles();

// Runs the login's step for each file that changed since it was noted (the start-at-login step, the profile
// save), then notes them again. Costs one look at each file's identity when nothing changed.
void restoreChangedLoginFiles();
