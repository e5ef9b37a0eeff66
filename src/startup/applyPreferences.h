#pragma once

// Fits gobjMyPreferences to the current user and to gobjDBAdmin and sets the main window's menus to match:
// loads the user's own values, keeps the start-at-login entry in step, makes the log path end in ".txt",
// holds the refresh period, the AutoDelete age and frequency, the per-screen counts and the log size within
// the dictionary's and the administrators' limits, applies the password policy, the debug menu, the forced
// splash and the name column, and switches the desktop-reminder, administration, bulletin board and personal
// menus. False when a step failed; the steps before it stay done.
bool applyPreferences();
