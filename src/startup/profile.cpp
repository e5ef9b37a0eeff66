/*
 * Loads and saves the workstation profile that fills gobjMyPreferences. A table pairs each key's
 * field descriptor with a pointer to the preference member it feeds. keyOf finds entries in that
 * table, so the load and save order lists need only field pointers, and std::visit picks the typed
 * read or the value wrapping. Loading resets the preferences, locates the INI file, settles on a
 * database that passes the check, reads the remaining keys in a fixed order and applies the
 * result. Saving gathers every kept key into one list, so the file is written in a single pass,
 * and then stores the per-user values.
 */
#include "startup/profile.h"

#include "db/filecheck.h"
#include "db/upgrade.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "startup/applyPreferences.h"
#include "startup/clientversion.h"
#include "startup/preferencesreset.h"
#include "startup/profilefile.h"
#include "startup/promptfordatabase.h"
#include "startup/registryvalues.h"
#include "startup/startupports.h"
#include "util/fileutil.h"
#include "util/trap.h"

#include <QFile>
#include <stdexcept>
#include <type_traits>
#include <variant>

namespace {

using Prefs = classMyPreferences;

// One profile key and the preference it feeds.
struct ProfileKey {
    // keyOf compares this address and returns the first entry that matches.
    const classTableFields* field;
    // The member pointer's type decides which readProfileKey overload and which Variant form
    // std::visit selects. Only bool, qint32 and QString properties are possible.
    std::variant<bool Prefs::*, qint32 Prefs::*, QString Prefs::*> property;
};

// Reads the key straight into the member of the global preferences. The result says whether the
// stored text converted; the callers here ignore it.
bool readKey(const ProfileKey& key) {
    return std::visit([&](auto member) { return readProfileKey(*key.field, gobjMyPreferences.*member); }, key.property);
}

// Builds the pair that writeProfileValues expects from the member's current value.
ProfileValue savedValue(const ProfileKey& key) {
    const Prefs& p = gobjMyPreferences;
    return {key.field, std::visit(
                           [&](auto member) {
                               const auto& value = p.*member;
                               using T = std::decay_t<decltype(value)>;
                               // This is decided at compile time for each alternative. bool and
                               // qint32 get their explicit factory functions, and QString falls to
                               // the plain constructor.
                               if constexpr (std::is_same_v<T, bool>)
                                   return Variant::fromBool(value);
                               else if constexpr (std::is_same_v<T, qint32>)
                                   return Variant::fromInt32(value);
                               else
                                   return Variant(value);
                           },
                           key.property)};
}

// Every key the load or the save handles, with its preference.
const QList<ProfileKey>& profileKeys() {
    // Built on the first call and shared by reference after that.
    static const QList<ProfileKey> keys = {
        {&fieldDBLocation, &Prefs::strDbLocation},
        {&fieldLogFilePath, &Prefs::strLogFilePath},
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
        // Read, never written: a save keeps what the profile says.
        {&fieldBrowserE, &Prefs::mbEnableBrowser},
        {&fieldDebugE, &Prefs::mbEnableDebug},
        {&fieldNetListenE, &Prefs::mbEnableNetListen},
        {&fieldStealthE, &Prefs::mbEnableStealth},
        {&fieldNetListenO, &Prefs::mbOpenNetListen},
        {&fieldStealthO, &Prefs::mbOpenStealth},
    };
    return keys;
}

// Linear search over profileKeys(). Every field of kLoadedKeys, kFeatureKeys and kSavedKeys has an
// entry, so std::out_of_range is reached only if one of those lists gains a field the table lacks.
const ProfileKey& keyOf(const classTableFields* field) {
    for (const ProfileKey& key : profileKeys())
        if (key.field == field)
            return key;
    throw std::out_of_range("no profile key for " + field->strName.toStdString());
}

using FieldOrder = QList<const classTableFields*>;

// The keys the load reads after the log path, in their order.
const FieldOrder kLoadedKeys = {&fieldDataRefreshNumber,
                                &fieldDataRefreshFactor,
                                &fieldMaxNamesPerScreen,
                                &fieldMaxNamesVCPerScreen,
                                &fieldMaxMessagesPerScreen,
                                &fieldStartupMode,
                                &fieldDesktopReminders,
                                &fieldHelpBoxes,
                                &fieldAutoLog,
                                &fieldColorCodeMessages,
                                &fieldColorCodeNames,
                                &fieldLastFirst,
                                &fieldGenLog,
                                &fieldRememberWindows,
                                &fieldSysTray,
                                &fieldAutoFormatPhone,
                                &fieldMaxLogFileSize,
                                &fieldStartWithWindows,
                                &fieldSplash,
                                &fieldRememberPassword,
                                &fieldLoadBBOnStartup,
                                &fieldLoadCPOnStartup,
                                &fieldColorCodeVC,
                                &fieldIconBlinkRate};
// Read after the start-up error flag.
const FieldOrder kFeatureKeys = {&fieldBrowserE, &fieldDebugE,     &fieldNetListenE,
                                 &fieldStealthE, &fieldNetListenO, &fieldStealthO};
// The keys the save writes after the default user, in their order.
const FieldOrder kSavedKeys = {&fieldDBLocation,
                               &fieldLogFilePath,
                               &fieldDataRefreshNumber,
                               &fieldDataRefreshFactor,
                               &fieldAutoLog,
                               &fieldGenLog,
                               &fieldColorCodeNames,
                               &fieldColorCodeMessages,
                               &fieldColorCodeVC,
                               &fieldLastFirst,
                               &fieldMaxNamesPerScreen,
                               &fieldMaxNamesVCPerScreen,
                               &fieldMaxMessagesPerScreen,
                               &fieldStartupMode,
                               &fieldAutoFormatPhone,
                               &fieldSysTray,
                               &fieldMaxLogFileSize,
                               &fieldStartWithWindows,
                               &fieldSplash,
                               &fieldRememberPassword,
                               &fieldLoadBBOnStartup,
                               &fieldLoadCPOnStartup,
                               &fieldDesktopReminders,
                               &fieldHelpBoxes,
                               &fieldRememberWindows,
                               &fieldIconBlinkRate};

// No profile file yet: set one up with a database, run without one, or quit.
bool firstSetUp() {
    // Three buttons; each answer leads to one of the outcomes below.
    const BoxResult answer = msgBox(QStringLiteral("A profile has not been configured on this computer.  Click 'Yes' "
                                                   "to set up a profile, 'No' to run the program without a profile, "
                                                   "or 'Cancel' to quit."),
                                    BoxButtons::YesNoCancel, BoxIcon::Critical);
    // No means the program runs without a profile. False tells loadProfile not to connect.
    if (answer == BoxResult::No)
        return false;
    // Cancel, and any result other than Yes or No, ends the program; false is still returned.
    if (answer != BoxResult::Yes) {
        programControl().endProgram();
        return false;
    }
    // Backing out of the database choice returns false before anything is written.
    if (!promptForDatabase())
        return false;
    // The chosen database's default user profile is now the source of the
    // defaults.
    resetPreferencesToDefaults(false, false, true);
    // Creates the profile file with the chosen location and the defaults, then writes the per-user
    // values. Its result is not checked.
    saveProfile();
    return true;
}

// Until the database passes the check: warn (unless quiet) and ask for another.
// False when the user gave up, or at once for a named database when start-up
// errors are not shown.
bool settleDatabase() {
    // The check runs again after each new choice. This matters for a database fresh from the setup
    // wizard, because promptForDatabase accepts it without a check.
    while (!validateDatabaseFile(gobjMyPreferences.strDbLocation)) {
        // An empty location names nothing to warn about, so it goes straight to the prompt.
        if (!gobjMyPreferences.strDbLocation.isEmpty()) {
            // With start-up errors hidden, a named but invalid database fails quietly, without any
            // prompt, and loadProfile then returns false.
            if (!gobjMyPreferences.mbStartupDBError)
                return false;
            msgBox(QStringLiteral("The database: '") + gobjMyPreferences.strDbLocation +
                       QStringLiteral("' either does not exist or is not a valid "
                                      "Brevantix database."),
                   BoxButtons::OK, BoxIcon::Exclamation);
        }
        // Backing out of the prompt also ends the loop with false.
        if (!promptForDatabase())
            return false;
        // Only the new location is stored: the other preferences still hold their
        // defaults here.
        writeProfileKey(fieldDBLocation, gobjMyPreferences.strDbLocation);
    }
    return true;
}

// Quiet mode forces the flag off without reading it. saveProfileKeys leaves the key out when
// quiet, so a quiet run never changes the stored setting.
void readStartupDBError() {
    if (gbolQuiet)
        gobjMyPreferences.mbStartupDBError = false;
    else
        readProfileKey(fieldDisplayStartupDBError, gobjMyPreferences.mbStartupDBError);
}

// Runs only after the database is settled. The database location is not read here, because
// loadProfile has already read it and may have replaced it.
void readProfileKeys() {
    // When gbolNoUser is set, the stored default user is ignored and the placeholder name is used
    // instead.
    if (gbolNoUser)
        gobjMyPreferences.strDefaultUser = QStringLiteral("<NO USER>");
    else
        trapped("readProfileKeys", [] { readProfileKey(fieldDefaultUser, gobjMyPreferences.strDefaultUser); });
    trapped("readProfileKeys", [] { readProfileKey(fieldLogFilePath, gobjMyPreferences.strLogFilePath); });
    // Always 1 after a load, whatever the reset took from the descriptor.
    gobjMyPreferences.intDBType = 1;
    // A key that cannot be read is passed over.
    for (const classTableFields* field : kLoadedKeys)
        trapped("readProfileKeys", [&] { readKey(keyOf(field)); });
    // The flag sits between the two lists. It is read here even on a start where loadProfile
    // already read it before the database check.
    trapped("readProfileKeys", readStartupDBError);
    for (const classTableFields* field : kFeatureKeys)
        trapped("readProfileKeys", [&] { readKey(keyOf(field)); });
}

} // namespace

// The order of steps matters. The reset comes before the INI path and the registry reads, so those
// values overwrite the defaults. The start-up error flag is read before settleDatabase consults
// it.
bool loadProfile(bool bolStartup) {
    try {
        // bolStartup converts to an engaged optional, so false keeps the current start-up flag
        // instead of resetting it.
        resetPreferencesToDefaults(true, true, bolStartup);
        // Must come before any key access: readProfileKey and writeProfileValues both use
        // strIniPath.
        gobjMyPreferences.strIniPath = getIniPath();
        loadRegistryPreferences(); // what cannot be read keeps its fallback
        gstrClientVersion = upgradeClientVersion(gstrClientVersion);
        // With no file yet, firstSetUp's answer is returned directly. The key reading and
        // applyPreferences below do not run on this path.
        if (!fileExists(gobjMyPreferences.strIniPath))
            return firstSetUp();
        // Read before the check, so settleDatabase validates the stored location.
        readProfileKey(fieldDBLocation, gobjMyPreferences.strDbLocation);
    } catch (...) {
        // Any exception from the steps above is traced and ends the load with false.
        traceFailure("loadProfile");
        return false;
    }

    // Only a start or a connect the user asked for reads the flag here. On automatic reconnection
    // it keeps its earlier value.
    if (bolStartup)
        trapped("loadProfile", readStartupDBError);
    // False from the check, or the fallback false, stops the load before any other key is read.
    if (!trapped("loadProfile", false, settleDatabase))
        return false;
    readProfileKeys();

    return trapped("loadProfile", false, [] {
        // Set on every load; this value is not taken from the profile.
        gobjMyPreferences.intCurVisualMode = 2;
        // A password is kept only when the profile says to remember it.
        if (!gobjMyPreferences.mbRememberPassword)
            gobjMyPreferences.strPassword.clear();
        // A leftover debug.txt in the program folder is deleted on each load that gets this far.
        const QString trace = programFile(QStringLiteral("debug.txt"));
        if (QFile::exists(trace))
            QFile::remove(trace);
        // Called last, so it sees every value loaded above.
        applyPreferences();
        return true;
    });
}

// Collects all values first and writes them in one writeProfileValues call, so the profile is read
// and replaced at most once.
bool saveProfileKeys() {
    return trapped("saveProfileKeys", false, [] {
        const qint32 id = gobjMyPreferences.lngUserID;
        QList<ProfileValue> values;
        // The test covers ids at or below zero, except -1. For example, id 0 writes an empty
        // default user. Id 7 writes strDefaultUser. Id -1 (<NO USER>) writes strDefaultUser unless
        // gbolNoUser is set; in that case the key is left out and the stored name stays.
        if (id != -1 && id <= 0)
            values.append({&fieldDefaultUser, Variant(QString())});
        else if (!gbolNoUser)
            values.append({&fieldDefaultUser, Variant(gobjMyPreferences.strDefaultUser)});
        // Written in kSavedKeys order, which is not the load order.
        for (const classTableFields* field : kSavedKeys)
            values.append(savedValue(keyOf(field)));
        if (!gbolQuiet)
            values.append({&fieldDisplayStartupDBError, Variant::fromBool(gobjMyPreferences.mbStartupDBError)});
        return writeProfileValues(values);
    });
}

void saveProfile() {
    // The result is dropped: the per-user values are saved whether or not the keys were written.
    saveProfileKeys();
    saveRegistryPreferences();
}
