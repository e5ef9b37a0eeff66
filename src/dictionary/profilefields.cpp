/*
 * Defines the workstation profile and status descriptors and fills them through two builders.
 * defineIniFields lays out one row per INI key, each with a range and a text or number type, and
 * defineStatusFields one row per status value; both hand their rows to buildFields, which fills
 * and registers them. Some values are computed while the rows are built: the log path from the
 * program folder, the table view from getDefaultTableView and the client version from
 * runningVersion. The positions these fields take in a UserProfileString come from getProfileField
 * in profilestrings.cpp, not from the row order here.
 */
#include "dictionary/profilefields.h"

#include "dictionary/constants.h"
#include "dictionary/fieldbuilder.h"
#include "dictionary/profilestrings.h"
#include "dictionary/programversion.h"
#include "platform/environment.h"

// Each descriptor is defined once here and declared extern in profilefields.h; to appear in a
// UserProfileString a field needs both a row below and a slot in getProfileField, and IniFilePath,
// the browser, debug, net listen and stealth flags, I3 and I8 have no slot.
classTableFields fieldDefaultUser, fieldDBType, fieldDBLocation, fieldLogFilePath, fieldIniFilePath, fieldGenLog,
    fieldAutoFormatPhone, fieldDesktopReminders, fieldHelpBoxes, fieldAutoLog, fieldRememberWindows, fieldSysTray,
    fieldStartWithWindows, fieldEnablePassword, fieldRememberPassword, fieldI1, fieldStartupMode,
    fieldColorCodeMessages, fieldColorCodeNames, fieldMaxNamesPerScreen, fieldMaxNamesVCPerScreen,
    fieldMaxMessagesPerScreen, fieldDataRefreshNumber, fieldDataRefreshFactor, fieldLastFirst, fieldI2,
    fieldMaxLogFileSize, fieldBrowserE, fieldDebugE, fieldNetListenE, fieldNetListenO, fieldStealthE, fieldStealthO,
    fieldI3, fieldSplash, fieldI8, fieldLoadCPOnStartup, fieldLoadBBOnStartup, fieldIconBlinkRate, fieldColorCodeVC,
    fieldDisplayStartupDBError, fieldI4, fieldI7, fieldI5, fieldSessionID, fieldI6;

using namespace fieldrow;

namespace {

// The activity log's built-in place: LogFile.txt in the program folder.
QString logFilePath() {
    // Built anew at each call from programFile, so the value follows wherever programFile puts the
    // program folder at the moment defineIniFields runs.
    return programFile(QStringLiteral("LogFile.txt"));
}

} // namespace

// Every row here names a range, bounded(min, max) or unbounded, and a type. Registration follows
// the row order, not the numbers: IniFilePath, numbered 440, is the fifth row. Most on/off rows
// give the two value columns 1 and 0 and both sizes 0. In MaxNamesPerScreen, MaxLogFileSize and
// IconBlinkRate the second size is the digit count of the upper bound: 3 for 999, 4 for 1000, 2
// for 99. DataRefreshFactor alone uses i32 values. I1, I2 and I3 are the enciphered rows, and I3,
// with 5120 and 5120, is the only text row whose two sizes are equal.
bool defineIniFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldDefaultUser, plain, 400, "defaultUser", "INI - Default user", text(""), text(""), 250, 245, unbounded, textType},
        {&fieldDBType, plain, 401, "DBType", "INI - DB type", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldDBLocation, plain, 402, "DBLocation", "INI - DB location", text(""), text(""), 2048, 2045, unbounded, textType},
        {&fieldLogFilePath, plain, 403, "LogFilePath", "INI - Log file path", text(logFilePath()), text(logFilePath()), 2048, 2045, unbounded, textType},
        {&fieldIniFilePath, plain, 440, "IniFilePath", "INI - Ini file path", text(""), text(""), 2048, 2045, unbounded, textType},
        {&fieldGenLog, plain, 404, "GenLog", "INI - Generate log file", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldAutoFormatPhone, plain, 405, "AutoFormatPhone", "INI - AutoFormat phone number", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldDesktopReminders, plain, 406, "DesktopReminders", "INI - Enable desktop reminders", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldHelpBoxes, plain, 407, "HelpBoxes", "INI - Display help boxes", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldAutoLog, plain, 408, "AutoLog", "INI - AutoLog IN/OUT", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldRememberWindows, plain, 409, "RememberWindows", "INI - Remember window settings/positions", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldSysTray, plain, 410, "SysTray", "INI - Run in system tray", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldStartWithWindows, plain, 411, "StartWithWindows", "INI - Start Brevantix with Windows", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldEnablePassword, plain, 412, "EnablePassword", "INI - Enable user password", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldRememberPassword, plain, 413, "RememberPassword", "INI - Remember entered password", i16(1), i16(0), 0, 0, unbounded, numberType},
        {&fieldI1, enciphered, 431, "I1", "INI - Stored password", text(""), text(""), 50, 45, unbounded, textType},
        {&fieldStartupMode, plain, 420, "StartupMode", "INI - Brevantix startup mode", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldColorCodeMessages, plain, 421, "ColorCodeMessages", "INI - Color code messages", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldColorCodeNames, plain, 422, "ColorCodeNames", "INI - Color code names", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldMaxNamesPerScreen, plain, 423, "MaxNamesPerScreen", "INI - Maximum names per screen", i16(25), i16(15), 0, 3, bounded(0, 999), numberType},
        {&fieldMaxNamesVCPerScreen, plain, 424, "MaxNamesVCPerScreen", "INI - Maximum names per screen on vacation calendar", i16(25), i16(15), 0, 3, bounded(0, 999), numberType},
        {&fieldMaxMessagesPerScreen, plain, 425, "MaxMessagesPerScreen", "INI - Maximum messages per screen", i16(25), i16(15), 0, 3, bounded(0, 999), numberType},
        {&fieldDataRefreshNumber, plain, 426, "DataRefreshNumber", "INI - Data refresh number", i16(1), i16(1), 0, 2, bounded(15, 12), numberType},
        {&fieldDataRefreshFactor, plain, 428, "DataRefreshFactor", "INI - Data refresh factor", i32(2), i32(2), 0, 0, bounded(1, 3), numberType},
        {&fieldLastFirst, plain, 427, "LastFirst", "INI - Display names \"Last, First\"", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldI2, enciphered, 429, "I2", "INI - Table view", text(getDefaultTableView()), text(getDefaultTableView()), 250, 245, unbounded, textType},
        {&fieldMaxLogFileSize, plain, 430, "MaxLogFileSize", "INI - Maximum log file size", i16(1000), i16(1000), 0, 4, bounded(1, 1000), numberType},
        {&fieldBrowserE, plain, 432, "BrowserE", "INI - Enable built-in browser", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldDebugE, plain, 433, "DebugE", "INI - Enable debug mode", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldNetListenE, plain, 437, "NetListenE", "INI - Enable net listen window", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldNetListenO, plain, 439, "NetListenO", "INI - Load net listen window on program startup", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldStealthE, plain, 435, "StealthE", "INI - Enable stealth mode", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldStealthO, plain, 436, "StealthO", "INI - Turn on stealth mode on program startup", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldI3, enciphered, 438, "I3", "INI - Stored window settings/positions", text(""), text(""), 5120, 5120, unbounded, textType},
        {&fieldSplash, plain, 441, "Splash", "INI - Display splash screen on program startup", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldI8, plain, 442, "I8", "INI - Last valid user ID", i16(-1), i16(-1), 0, 0, unbounded, numberType},
        {&fieldLoadCPOnStartup, plain, 466, "LoadCPOnStartup", "INI - Open control panel on program startup", i16(0), i16(0), 0, 0, unbounded, numberType},
        {&fieldLoadBBOnStartup, plain, 467, "LoadBBOnStartup", "INI - Open Bulletin Board on program startup", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldIconBlinkRate, plain, 468, "IconBlinkRate", "INI - Blink rate of program icon", i16(3), i16(3), 0, 2, bounded(1, 99), numberType},
        {&fieldColorCodeVC, plain, 469, "ColorCodeVC", "INI - Color code vacation calendar", i16(1), i16(1), 0, 0, unbounded, numberType},
        {&fieldDisplayStartupDBError, plain, 470, "DisplayStartupDBError", "INI - Display DB connection error on program startup", i16(1), i16(1), 0, 0, unbounded, numberType},
    };
    // clang-format on
    return buildFields(rows);
}

// The status rows carry no range or type. I4 takes the running version and I5 a fixed "01/01/2000"
// in both value columns; I4, I5 and I6 are enciphered, while the session number I7 and SessionID
// stay plain.
bool defineStatusFields() {
    // clang-format off
    const FieldRow rows[] = {
        {&fieldI4, enciphered, 443, "I4", "STA - Current Brevantix client version", text(runningVersion()), text(runningVersion()), 20, 15},
        {&fieldI7, plain, 444, "I7", "STA - Session number", i16(0), i16(0), 10, 10},
        {&fieldI5, enciphered, 445, "I5", "STA - Brevantix initialization date/time", text("01/01/2000"), text("01/01/2000"), 50, 45},
        {&fieldSessionID, plain, 446, "SessionID", "STA - Current session ID", text(""), text(""), 50, 45},
        {&fieldI6, enciphered, 447, "I6", "STA - Network communications", text(""), text(""), -1, -1},
    };
    // clang-format on
    return buildFields(rows);
}
