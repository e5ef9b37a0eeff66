#pragma once

#include "session/classMyPreferences.h"

#include <QString>

// The save of the preferences dialog, without the window: the checks of its number boxes, the statement for the
// user's own row, and the writing of every place a preference lives, all or nothing.

// Which stored values the user touched since the dialog was loaded or saved.
struct PreferenceMarks {
    bool bolIniPath = false;
    bool bolDbPath = false;
    bool bolLogPath = false;
    bool bolStartWithWindows = false;
    bool bolMaxLogSize = false;
    bool bolEnablePassword = false;
    bool bolAutoDelete = false;
    bool bolAutoDeleteNumber = false;
    bool bolAutoDeleteFactor = false;
    bool bolAutoDeleteFrequencyNumber = false;
    bool bolAutoDeleteFrequencyFactor = false;
};

// The dialog's number boxes (as normalised) and the units chosen beside them (-1: none).
struct PreferenceNumbers {
    QString strAutoDeleteNumber;
    QString strAutoDeleteFrequencyNumber;
    QString strTableRefresh;
    QString strMaxNames;
    QString strMaxNamesVC;
    QString strMaxMessages;
    QString strMaxLogFileSize;
    QString strIconBlinkRate;
    qint32 intRefreshFactor = -1;
    qint32 intAutoDeleteFactor = -1;
    qint32 intAutoDeleteFrequencyFactor = -1;
};

// The message of the first range or interval check the numbers fail; "" when all pass. The bounds are the
// descriptors' and, where the database's limits are switched on, the administrators' of this moment.
QString checkPreferenceNumbers(const PreferenceNumbers& numbers);

// "UPDATE E SET ... WHERE E3 = id" with the marked columns of the user's row (switching the password off also
// empties the stored one); "" when a value cannot be coded.
QString buildEmployeeUpdate(qint32 lngUserID, const classMyPreferences& values, const PreferenceMarks& marks);

// What becomes of the log file at the old path when the log path changed.
enum class OldLogFile { Keep, Move, Delete };

struct PreferenceChanges {
    classMyPreferences values; // the preferences as they are to stand
    PreferenceMarks marks;
    OldLogFile oldLog = OldLogFile::Keep;
};

// Writes a checked save: the log file moved, the start-at-login entry, redir.dat, the profile, the per-user values
// and the user's row, then the old log file deleted and the log trimmed. A missing old log file is nothing to
// move. True when saved. A file that cannot be read or replaced stops the save with a box naming it before
// anything is written; any later failure shows its box and puts memory, the files and the per-user values back
// as they were. The row is written last, since it alone cannot be put back exactly.
bool commitPreferences(const PreferenceChanges& changes);

// Writes classMyPreferences.strIniPath to redir.dat in the program folder (section "iniPath", key
// "IniFilePath"); shows "error: could not save ini path" and gives false when it was not written.
bool saveIniPath();
