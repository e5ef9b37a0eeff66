#pragma once

// Removes what the program keeps for this user: the start-at-login entry when it points to this program, the
// program's per-user values, and, each after a Yes to its question, the profile file and the activity log
// (only when they are regular files). Nothing else is touched and nothing is written. False when a step failed;
// the steps after it are not run.
bool uninstallProgram();
