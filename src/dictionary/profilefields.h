#pragma once

#include "dictionary/classTableFields.h"

// Workstation profile fields (INI keys and per-user values) and status fields.

extern classTableFields fieldDefaultUser, fieldDBType, fieldDBLocation, fieldLogFilePath, fieldIniFilePath, fieldGenLog,
    fieldAutoFormatPhone, fieldDesktopReminders, fieldHelpBoxes, fieldAutoLog, fieldRememberWindows, fieldSysTray,
    fieldStartWithWindows, fieldEnablePassword, fieldRememberPassword, fieldI1, fieldStartupMode,
    fieldColorCodeMessages, fieldColorCodeNames, fieldMaxNamesPerScreen, fieldMaxNamesVCPerScreen,
    fieldMaxMessagesPerScreen, fieldDataRefreshNumber, fieldDataRefreshFactor, fieldLastFirst, fieldI2,
    fieldMaxLogFileSize, fieldBrowserE, fieldDebugE, fieldNetListenE, fieldNetListenO, fieldStealthE, fieldStealthO,
    fieldI3, fieldSplash, fieldI8, fieldLoadCPOnStartup, fieldLoadBBOnStartup, fieldIconBlinkRate, fieldColorCodeVC,
    fieldDisplayStartupDBError;
extern classTableFields fieldI4, fieldI7, fieldI5, fieldSessionID, fieldI6;

// Each builder lets and registers its table's descriptors in table order; false when one failed.
bool defineIniFields();
bool defineStatusFields();
