/*
 * Restores gobjMyPreferences from the default values held by the field descriptors. Three small
 * helpers pass a descriptor's varDefaultValue to the store function for a flag, a number or text,
 * so each line names only the property and its descriptor. The paths, the user and the start-up
 * error flag are reset only on request. The name sort field is derived last from the restored
 * values.
 */
#include "startup/preferencesreset.h"

#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "startup/settingconversions.h"

namespace {

// The property's type picks the helper, and with it the store function that converts the default.
void resetFlag(bool& property, const classTableFields& field) {
    storeFlag(property, field.varDefaultValue);
}

void resetNumber(qint32& property, const classTableFields& field) {
    storeNumber(property, field.varDefaultValue);
}

void resetText(QString& property, const classTableFields& field) {
    storeText(property, field.varDefaultValue);
}

} // namespace

bool resetPreferencesToDefaults(bool bolPaths, bool bolUser, std::optional<bool> bolStartupDBError) {
    classMyPreferences& p = gobjMyPreferences;
    // loadProfile passes true here. firstSetUp passes false, so the database location it has just
    // chosen survives the reset.
    if (bolPaths) {
        // The log's place is always the program folder's LogFile.txt, whatever the descriptor holds.
        p.strLogFilePath = programFile(QStringLiteral("LogFile.txt"));
        resetText(p.strDbLocation, fieldDBLocation);
        resetNumber(p.intDBType, fieldDBType);
    }
    if (bolUser) {
        resetText(p.strDefaultUser, fieldDefaultUser);
        resetNumber(p.lngUserID, fieldI8);
        // The admin level has no descriptor, so zero is written directly.
        p.intAdmin = 0;
    }

    resetFlag(p.mbAutoLog, fieldAutoLog);
    resetFlag(p.mbGenLog, fieldGenLog);
    resetFlag(p.mbColorCode, fieldColorCodeNames);
    resetFlag(p.mbNameLastFirst, fieldLastFirst);
    resetNumber(p.intMaxNamesPerScreenVC, fieldMaxNamesVCPerScreen);
    resetNumber(p.intMaxMessagesPerScreen, fieldMaxMessagesPerScreen);
    resetNumber(p.intMaxNamesPerScreen, fieldMaxNamesPerScreen);
    resetNumber(p.intStartupMode, fieldStartupMode);
    resetFlag(p.mbHelpBoxes, fieldHelpBoxes);
    resetFlag(p.mbRememberSettings, fieldRememberWindows);
    resetFlag(p.mbAutoFormatPhone, fieldAutoFormatPhone);
    resetFlag(p.mbSystemTray, fieldSysTray);
    resetText(p.strTableView, fieldI2);
    resetNumber(p.lngDataRefreshNumber, fieldDataRefreshNumber);
    resetNumber(p.intDataRefreshFactor, fieldDataRefreshFactor);
    resetFlag(p.mbColorCodeMessage, fieldColorCodeMessages);
    resetFlag(p.mbAutoDelete, fieldE19);
    resetFlag(p.mbDesktopReminders, fieldDesktopReminders);
    resetNumber(p.lngAutoDeleteNumber, fieldE20);
    resetNumber(p.intAutoDeleteFactor, fieldE21);
    resetNumber(p.intAutoDeleteFrequencyFactor, fieldE23);
    resetNumber(p.lngAutoDeleteFrequencyNumber, fieldE22);
    resetText(p.strAutoDeleteLastOccured, fieldE24);
    resetNumber(p.lngMaxLogFileSize, fieldMaxLogFileSize);
    resetFlag(p.mbEnablePassword, fieldEnablePassword);
    resetFlag(p.mbRememberPassword, fieldRememberPassword);
    resetText(p.strPassword, fieldI1);
    resetFlag(p.mbEnableBrowser, fieldBrowserE);
    resetFlag(p.mbEnableDebug, fieldDebugE);
    resetFlag(p.mbEnableNetListen, fieldNetListenE);
    resetFlag(p.mbEnableStealth, fieldStealthE);
    resetFlag(p.mbOpenNetListen, fieldNetListenO);
    resetFlag(p.mbOpenStealth, fieldStealthO);
    resetFlag(p.mbSplash, fieldSplash);
    resetFlag(p.mbLoadBBOnStartup, fieldLoadBBOnStartup);
    resetFlag(p.mbLoadCPOnStartup, fieldLoadCPOnStartup);
    resetFlag(p.mbColorCodeVC, fieldColorCodeVC);
    resetNumber(p.lngIconBlinkRate, fieldIconBlinkRate);
    resetFlag(p.mbStartWithWindows, fieldStartWithWindows);

    // The optional is compared with true, so only an engaged true resets the flag. Both the
    // default nullopt and an explicit false keep it. For example, loadProfile(false) passes false,
    // so an automatic reconnection keeps the flag read at start-up.
    if (bolStartupDBError == true)
        resetFlag(p.mbStartupDBError, fieldDisplayStartupDBError);
    // This must follow the LastFirst reset above, so that gstrNameSortField matches the value just
    // restored: E9 when it is on, E6 otherwise.
    setNameSortField(p.mbNameLastFirst);
    return true;
}
