#include "startup/profile.h"

#include "db/filecheck.h"
#include "db/upgrade.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "startup/applyPreferences.h"
#include "startup/classMyPreferences.h"
#include "startup/commandlineflags.h"
#include "startup/preferencesreset.h"
#include "startup/profilefile.h"
#include "startup/promptfordatabase.h"
#include "startup/registryvalues.h"
#include "startup/startuphooks.h"
#include "util/fileutil.h"

#include <QFile>
#include <variant>

namespace {

using Prefs = classMyPreferences;

// One profile key and the preference it feeds.
struct ProfileKey {
    const classTableFields* field;
    std::variant<bool Prefs::*, qint32 Prefs::*, QString Prefs::*> property;
};

bool readKey(const ProfileKey& key) {
    return std::visit([&](auto member) { return readProfileKey(*key.field, gobjMyPreferences.*member); }, key.property);
}

bool writeKey(const ProfileKey& key) {
    return std::visit([&](auto member) { return writeProfileKey(*key.field, gobjMyPreferences.*member); },
                      key.property);
}

// The keys the load reads after the log path, in their order.
const QList<ProfileKey>& loadedKeys() {
    static const QList<ProfileKey> keys = {
        {&fieldDataRefreshNumber, &Prefs::lngDataRefreshNumber},
        {&fieldDataRefreshFactor, &Prefs::intDataRefreshFactor},
        {&fieldMaxNamesPerScreen, &Prefs::intMaxNamesPerScreen},
        {&fieldMaxNamesVCPerScreen, &Prefs::intMaxNamesPerScreenVC},
        {&fieldMaxMessagesPerScreen, &Prefs::intMaxMessagesPerScreen},
        {&fieldStartupMode, &Prefs::intStartupMode},
        {&fieldDesktopReminders, &Prefs::mbDesktopReminders},
        {&fieldHelpBoxes, &Prefs::mbHelpBoxes},
        {&fieldAutoLog, &Prefs::mbAutoLog},
        {&fieldColorCodeMessages, &Prefs::mbColorCodeMessage},
        {&fieldColorCodeNames, &Prefs::mbColorCode},
        {&fieldLastFirst, &Prefs::mbNameLastFirst},
        {&fieldGenLog, &Prefs::mbGenLog},
        {&fieldRememberWindows, &Prefs::mbRememberSettings},
        {&fieldSysTray, &Prefs::mbSystemTray},
        {&fieldAutoFormatPhone, &Prefs::mbAutoFormatPhone},
        {&fieldMaxLogFileSize, &Prefs::lngMaxLogFileSize},
        {&fieldStartWithWindows, &Prefs::mbStartWithWindows},
        {&fieldSplash, &Prefs::mbSplash},
        {&fieldRememberPassword, &Prefs::mbRememberPassword},
        {&fieldLoadBBOnStartup, &Prefs::mbLoadBBOnStartup},
        {&fieldLoadCPOnStartup, &Prefs::mbLoadCPOnStartup},
        {&fieldColorCodeVC, &Prefs::mbColorCodeVC},
        {&fieldIconBlinkRate, &Prefs::lngIconBlinkRate},
    };
    return keys;
}

// Read after the start-up error flag; never written, so a save keeps what the
// profile says.
const QList<ProfileKey>& featureKeys() {
    static const QList<ProfileKey> keys = {
        {&fieldBrowserE, &Prefs::mbEnableBrowser},     {&fieldDebugE, &Prefs::mbEnableDebug},
        {&fieldNetListenE, &Prefs::mbEnableNetListen}, {&fieldStealthE, &Prefs::mbEnableStealth},
        {&fieldNetListenO, &Prefs::mbOpenNetListen},   {&fieldStealthO, &Prefs::mbOpenStealth},
    };
    return keys;
}

// The keys the save writes after the default user, in their order.
const QList<ProfileKey>& savedKeys() {
    static const QList<ProfileKey> keys = {
        {&fieldDBLocation, &Prefs::strDbLocation},
        {&fieldLogFilePath, &Prefs::strLogFilePath},
        {&fieldDataRefreshNumber, &Prefs::lngDataRefreshNumber},
        {&fieldDataRefreshFactor, &Prefs::intDataRefreshFactor},
        {&fieldAutoLog, &Prefs::mbAutoLog},
        {&fieldGenLog, &Prefs::mbGenLog},
        {&fieldColorCodeNames, &Prefs::mbColorCode},
        {&fieldColorCodeMessages, &Prefs::mbColorCodeMessage},
        {&fieldColorCodeVC, &Prefs::mbColorCodeVC},
        {&fieldLastFirst, &Prefs::mbNameLastFirst},
        {&fieldMaxNamesPerScreen, &Prefs::intMaxNamesPerScreen},
        {&fieldMaxNamesVCPerScreen, &Prefs::intMaxNamesPerScreenVC},
        {&fieldMaxMessagesPerScreen, &Prefs::intMaxMessagesPerScreen},
        {&fieldStartupMode, &Prefs::intStartupMode},
        {&fieldAutoFormatPhone, &Prefs::mbAutoFormatPhone},
        {&fieldSysTray, &Prefs::mbSystemTray},
        {&fieldMaxLogFileSize, &Prefs::lngMaxLogFileSize},
        {&fieldStartWithWindows, &Prefs::mbStartWithWindows},
        {&fieldSplash, &Prefs::mbSplash},
        {&fieldRememberPassword, &Prefs::mbRememberPassword},
        {&fieldLoadBBOnStartup, &Prefs::mbLoadBBOnStartup},
        {&fieldLoadCPOnStartup, &Prefs::mbLoadCPOnStartup},
        {&fieldDesktopReminders, &Prefs::mbDesktopReminders},
        {&fieldHelpBoxes, &Prefs::mbHelpBoxes},
        {&fieldRememberWindows, &Prefs::mbRememberSettings},
        {&fieldIconBlinkRate, &Prefs::lngIconBlinkRate},
    };
    return keys;
}

// A single step whose failure the load passes over.
template <typename Step> void tolerate(Step step) {
    try {
        step();
    } catch (...) {
    }
}

// No profile file yet: set one up with a database, run without one, or quit.
bool firstSetUp() {
    const BoxResult answer = msgBox(QStringLiteral("A profile has not been configured on this computer.  Click 'Yes' "
                                                   "to set up a profile, 'No' to run the program without a profile, "
                                                   "or 'Cancel' to quit."),
                                    BoxButtons::YesNoCancel, BoxIcon::Critical);
    if (answer == BoxResult::No)
        return false;
    if (answer != BoxResult::Yes) {
        gfnEndProgram();
        return false;
    }
    if (!promptForDatabase())
        return false;
    // The chosen database's default user profile is now the source of the
    // defaults.
    resetPreferencesToDefaults(false, false, true);
    saveProfile();
    return true;
}

// Until the database passes the check: warn (unless quiet) and ask for another.
// False when the user gave up, or at once for a named database when start-up
// errors are not shown.
bool settleDatabase() {
    while (!validateDatabaseFile(gobjMyPreferences.strDbLocation)) {
        if (!gobjMyPreferences.strDbLocation.isEmpty()) {
            if (!gobjMyPreferences.mbStartupDBError)
                return false;
            msgBox(QStringLiteral("The database: '") + gobjMyPreferences.strDbLocation +
                       QStringLiteral("' either does not exist or is not a valid "
                                      "Brevantix database."),
                   BoxButtons::OK, BoxIcon::Exclamation);
        }
        if (!promptForDatabase())
            return false;
        // Only the new location is stored: the other preferences still hold their
        // defaults here.
        writeProfileKey(fieldDBLocation, gobjMyPreferences.strDbLocation);
    }
    return true;
}

void readStartupDBError() {
    if (gbolQuiet)
        gobjMyPreferences.mbStartupDBError = false;
    else
        readProfileKey(fieldDisplayStartupDBError, gobjMyPreferences.mbStartupDBError);
}

void readProfileKeys() {
    if (gbolNoUser)
        gobjMyPreferences.strDefaultUser = QStringLiteral("<NO USER>");
    else
        tolerate([] { readProfileKey(fieldDefaultUser, gobjMyPreferences.strDefaultUser); });
    tolerate([] { readProfileKey(fieldLogFilePath, gobjMyPreferences.strLogFilePath); });
    gobjMyPreferences.intDBType = 1;
    for (const ProfileKey& key : loadedKeys())
        tolerate([&] { readKey(key); });
    tolerate(readStartupDBError);
    for (const ProfileKey& key : featureKeys())
        tolerate([&] { readKey(key); });
}

} // namespace

bool loadProfile(bool bolStartup) {
    try {
        resetPreferencesToDefaults(true, true, bolStartup);
        gobjMyPreferences.strIniPath = getIniPath();
        loadRegistryPreferences(); // what cannot be read keeps its fallback
        gstrClientVersion = upgradeClientVersion(gstrClientVersion);
        if (!fileExists(gobjMyPreferences.strIniPath))
            return firstSetUp();
        readProfileKey(fieldDBLocation, gobjMyPreferences.strDbLocation);
    } catch (...) {
        return false;
    }

    if (bolStartup)
        tolerate(readStartupDBError);
    bool settled = false;
    try {
        settled = settleDatabase();
    } catch (...) {
        settled = false;
    }
    if (!settled)
        return false;
    readProfileKeys();

    try {
        gobjMyPreferences.intCurVisualMode = 2;
        if (!gobjMyPreferences.mbRememberPassword)
            gobjMyPreferences.strPassword.clear();
        const QString trace = programFile(QStringLiteral("debug.txt"));
        if (QFile::exists(trace))
            QFile::remove(trace);
        applyPreferences();
        return true;
    } catch (...) {
        return false;
    }
}

void saveProfile() {
    try {
        const qint32 id = gobjMyPreferences.lngUserID;
        if (id != -1 && id <= 0)
            writeProfileKey(fieldDefaultUser, QString());
        else if (!gbolNoUser)
            writeProfileKey(fieldDefaultUser, gobjMyPreferences.strDefaultUser);
        for (const ProfileKey& key : savedKeys())
            writeKey(key);
        if (!gbolQuiet)
            writeProfileKey(fieldDisplayStartupDBError, gobjMyPreferences.mbStartupDBError);
        saveRegistryPreferences();
    } catch (...) {
    }
}
