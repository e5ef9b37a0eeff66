#pragma once

#include <QString>

// The activity log: a text file of the workstation profile (classMyPreferences.strLogFilePath) to which every
// status action that a user performs, and every AutoLog event, appends one entry of six lines ending in CR LF:
//   **************************Auto-generated Log Entry***************************
//   Action performed for: <strAffectedUser>    By: <classMyPreferences.strDefaultUser>
//   On: mm/dd/yyyy    At: hh:nn:ss AMPM
//   <the action line of code i>
//   **********************End of Auto-generated Log Entry**********************
//   (an empty line)

// The action line of a log action code (1 to 21); strText goes into those of 14 (back at), 15 (back on) and
// 20 (update memo); any other code gives "Action: '<Invalid>'".
QString logActionLine(qint32 i, const QString& strText);

// Appends one entry while the "Generate log file" preference (mbGenLog) is on; the file is created when missing,
// never through a symbolic link, readable by its owner alone. Any failure loses the entry silently.
void writeLogFile(qint32 i, const QString& strAffectedUser, const QString& strText);

// View Log File: the log opened in the desktop's viewer, or "The log file could not be found: <path>".
void mnuViewLogFile_Click();
// Clear Log File: asks first; empties the log (or creates it empty), whether or not logging is on.
void mnuClearLogFile_Click();
// View Debug File, in debug mode only: the debug trace opened in the desktop's viewer, or
// "The file file could not be found: <path>".
void mnuViewDebugFile_Click();
