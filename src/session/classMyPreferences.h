#pragma once

#include <QString>

// This workstation's and current user's preferences (where each is stored after it). A plain property bag:
// starts empty (0, false, ""); filled by the profile load, the login and the preferences dialog; limits are
// applied by the loads, not here.
struct classMyPreferences {
    QString strEmailAddress;                 // employee E25
    bool mbStartupDBError = false;           // INI DisplayStartupDBError
    bool mbColorCodeVC = false;              // INI ColorCodeVC
    qint32 lngIconBlinkRate = 0;             // INI IconBlinkRate
    bool mbLoadBBOnStartup = false;          // INI LoadBBOnStartup
    bool mbLoadCPOnStartup = false;          // INI LoadCPOnStartup
    qint32 lngUserID = 0;                    // registry I8
    bool mbSplash = false;                   // INI Splash
    bool mbStartWithWindows = false;         // INI StartWithWindows
    bool mbOpenNetListen = false;            // INI NetListenO
    bool mbOpenStealth = false;              // INI StealthO
    bool mbEnableStealth = false;            // INI StealthE
    bool mbEnableDebug = false;              // INI DebugE
    bool mbEnableNetListen = false;          // INI NetListenE
    bool mbEnableBrowser = false;            // INI BrowserE
    QString strAutoDeleteLastOccured;        // employee E24
    qint32 intAutoDeleteFrequencyFactor = 0; // employee E23
    qint32 lngAutoDeleteFrequencyNumber = 0; // employee E22
    qint32 lngMaxLogFileSize = 0;            // INI MaxLogFileSize
    QString strTableView;                    // registry I2
    qint32 intCurVisualMode = 0;             // run time
    qint32 intStartupMode = 0;               // INI StartupMode
    bool mbHelpBoxes = false;                // INI HelpBoxes
    qint32 intMaxNamesPerScreenVC = 0;       // INI MaxNamesVCPerScreen
    QString strDBName;                       // none
    qint32 intDBType = 0;                    // run time
    bool mbDesktopReminders = false;         // INI DesktopReminders
    bool mbColorCodeMessage = false;         // INI ColorCodeMessages
    qint32 intAutoDeleteFactor = 0;          // employee E21
    qint32 lngAutoDeleteNumber = 0;          // employee E20
    bool mbAutoDelete = false;               // employee E19
    qint32 intDataRefreshFactor = 0;         // INI DataRefreshFactor
    QString strIniPath;                      // run time
    bool mbAutoFormatPhone = false;          // INI AutoFormatPhone
    QString strLogFilePath;                  // INI LogFilePath
    qint32 intAdmin = 0;                     // employee E1
    QString strPassword;                     // registry I1
    bool mbNameRefreshRate = false;          // none
    qint32 lngDataRefreshNumber = 0;         // INI DataRefreshNumber
    qint32 intMaxMessagesPerScreen = 0;      // INI MaxMessagesPerScreen
    QString strDefaultUser;                  // INI defaultUser
    QString strDbLocation;                   // INI DBLocation
    qint32 intMaxNamesPerScreen = 0;         // INI MaxNamesPerScreen
    bool mbRememberPassword = false;         // INI RememberPassword
    bool mbEnablePassword = false;           // employee E4
    bool mbTableViewBackAt = false;          // none
    bool mbTableViewTimeTill = false;        // none
    bool mbTableViewStatus = false;          // none
    bool mbTableViewInitials = false;        // none
    bool mbTableViewExtension = false;       // none
    bool mbTableViewMemo = false;            // none
    bool mbSystemTray = false;               // INI SysTray
    bool mbRememberSettings = false;         // INI RememberWindows
    bool mbSubAdmin = false;                 // none
    bool mbAdmin = false;                    // none
    bool mbNameLastFirst = false;            // INI LastFirst
    bool mbColorCode = false;                // INI ColorCodeNames
    bool mbGenLog = false;                   // INI GenLog
    bool mbAutoLog = false;                  // INI AutoLog
};

extern classMyPreferences gobjMyPreferences;
