#pragma once

#include <QString>

// The database-wide settings: one property per column of the single settings row (column code after each),
// and two flags without a column. A plain property bag: starts empty (0, false, ""); the database-file check
// and the settings load fill it and the load applies the bounds, never the struct.
struct classDBAdmin {
    bool bolSendEmailToEnabled = false;         // A74
    qint32 intNoUserPermissions = 0;            // A75
    bool bolNoUserEnabled = false;              // A76
    QString strMinPPCVersion;                   // A73
    qint32 lngSyncComputerTimeNumber = 0;       // A71
    qint32 intSyncComputerTimeFactor = 0;       // A72
    QString strMinClientVersion;                // A70
    bool mbAllowDUChange = false;               // A69
    bool mbDBSizeWarningDisplay = false;        // A68
    qint32 lngDBSizeWarning = 0;                // A67
    QString strDBCurrentDate;                   // A65
    QString strDBPassword;                      // A63
    bool mbLockPaths = false;                   // A64
    qint32 intDBMode = 0;                       // A62
    qint32 lngSplashScreenNumber = 0;           // A61
    bool mbSplashScreen = false;                // A60
    qint32 lngTCPPort = 0;                      // A25
    bool mbStaticNotifications = false;         // A59
    qint32 lngMaxNotifications = 0;             // A58
    bool mbDisplayIdleTime = false;             // A57
    QString strSyncComputerTimeName;            // A56
    bool mbSyncComputerTime = false;            // A55
    QString strDefaultUserProfile;              // A1
    QString strAutoClearLastOccured;            // A54
    qint32 intAutoClearFrequencyFactor = 0;     // A53
    qint32 lngAutoClearFrequencyNumber = 0;     // A52
    qint32 intAutoDeleteFrequencyFactorMax = 0; // A51
    qint32 lngAutoDeleteFrequencyNumberMax = 0; // A50
    bool mbAutoDeleteFrequencyMax = false;      // A49
    qint32 intAutoClearFactor = 0;              // A48
    qint32 lngAutoClearNumber = 0;              // A47
    bool mbAutoClear = false;                   // A46
    QString strKeys;                            // A45
    qint32 lngBBSScroll = 0;                    // A44
    qint32 intBBSPermissions = 0;               // A43
    bool mbBBS = false;                         // A42
    bool mbAutoUpdateOOO = false;               // A41
    bool mbAutoUpdateVacation = false;          // A40
    qint32 intRandomInterval = 0;               // A39
    QString strNonWorkdays;                     // A17
    bool mbEnableResources = false;             // A23
    QString strDBName;                          // A8
    bool mbNotifications = false;               // A19
    qint32 intPasswordSettings = 0;             // A20
    bool mbAutoDeleteMax = false;               // A2
    bool mbDataRefreshMin = false;              // A14
    qint32 intDataRefreshMinFactor = 0;         // A16
    qint32 intAutoDeleteMaxFactor = 0;          // A4
    qint32 intAutoDeleteMaxNumber = 0;          // A3
    qint32 intPhoneFormat = 0;                  // A21
    QString strDBVersion;                       // A11
    qint32 lngUDPPort = 0;                      // A24
    QString strDBDate;                          // A6
    QString strDatabaseID;                      // A7
    qint32 intDataRefreshMinNumber = 0;         // A15
    qint32 lngVacationApprovalGroup = 0;        // A26
    bool mbVacationApprovalRequired = false;    // A28
    bool mbGrayWeekends = false;                // A13
    bool mbForceLogFile = false;                // A12
    bool mbDisablePasswords = false;            // none
    bool mbForcePasswords = false;              // none
    bool mbEnableVacationSystem = false;        // A27
    bool mbEnableNotes = false;                 // A18
    bool mbEnablePhoneMessages = false;         // A22
    bool mbEnableChat = false;                  // A5
};

extern classDBAdmin gobjDBAdmin;
