#pragma once

#include <QString>
#include <QStringList>

// The command line as one text: the words after the program's own name joined by single blanks.
QString commandLineText(const QStringList& arguments);

// Handles the switches of the command line word by word, in any letter case, order and number:
//   -Uninstall       removes the program's per-user traces (uninstallProgram) and ends the program
//   -Profile FILE    an existing FILE becomes the profile for this run (strIniPath, gbolIniPathLocked)
//   -NoUser, -Quiet  set gbolNoUser, gbolQuiet
// Other words are ignored. bolEndProgram becomes true when the program must end without starting. False when
// a failure stopped the handling; the flags set so far stay.
bool processCommandLine(const QString& strCommandLine, bool& bolEndProgram);
