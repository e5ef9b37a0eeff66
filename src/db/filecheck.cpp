/*
 * Checks a database file on a connection of its own before it is used. It reads the first settings
 * row and decodes the identity columns, then refuses a row without a database id, a mode other
 * than peer-to-peer, or a default profile that does not apply. Only after every test passes is the
 * identity copied into gobjDBAdmin, and a row with no creation date has the current time written
 * back to the file.
 */
#include "db/filecheck.h"

#include "db/conversions.h"
#include "db/runners.h"
#include "db/settingsrow.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/defaultprofile.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "util/fileutil.h"
#include "util/trap.h"

#include <optional>
#include <stdexcept>

namespace {

// The settings row's columns that the check reads, in the order it reads them.
struct SettingsIdentity {
    QString databaseID;     // A7
    QString name;           // A8
    QString profile;        // A1
    qint32 mode = 0;        // A62
    QString version;        // A11
    qint32 splashSeconds;   // A61
    bool splashForced;      // A60
    QString created;        // A6
    QString minimumVersion; // A70
};

QString decodedText(const Recordset& row, const classTableFields& field) {
    return decodeField(row, field).toString();
}

// A value that reads as no 32-bit integer fails the check.
qint32 decodedInt32(const Recordset& row, const classTableFields& field) {
    const std::optional<qint32> value = decodeField(row, field).toInt32();
    if (!value)
        throw std::runtime_error("not a number");
    return *value;
}

SettingsIdentity readIdentity(const Recordset& row) {
    SettingsIdentity id;
    id.databaseID = decodedText(row, fieldA7);
    id.name = decodedText(row, fieldA8);
    id.profile = decodedText(row, fieldA1);
    id.mode = decodedInt32(row, fieldA62);
    id.version = decodedText(row, fieldA11);
    id.splashSeconds = decodedInt32(row, fieldA61);
    id.splashForced = intToBool(decodeField(row, fieldA60));
    id.created = decodedText(row, fieldA6);
    id.minimumVersion = decodedText(row, fieldA70);
    return id;
}

void storeIdentity(const SettingsIdentity& id) {
    gobjDBAdmin.strDBName = id.name;
    gobjDBAdmin.strDatabaseID = id.databaseID;
    gobjDBAdmin.strDBDate = id.created;
    gobjDBAdmin.mbSplashScreen = id.splashForced;
    gobjDBAdmin.lngSplashScreenNumber = id.splashSeconds;
    gobjDBAdmin.strDBVersion = id.version;
    gobjDBAdmin.strMinClientVersion = id.minimumVersion;
}

// Writes the creation time into the row of the file whose id is classDBAdmin.strDatabaseID.
bool stampCreationDate(const QString& strPath) {
    // strDBDate takes the new time before the write and keeps it even if the write fails. The row
    // update finds its row by strDatabaseID, which storeIdentity must have set first.
    gobjDBAdmin.strDBDate = datetext::dateTime(now());
    const QString sql = buildSettingsRowUpdate({sqlAssignment(fieldA6, sqlText(fieldA6, gobjDBAdmin.strDBDate))});
    return executeSQLOnFile(sql, strPath);
}

} // namespace

bool checkPeerToPeerMode(const QString& strDBName, qint32 lngDBMode) {
    if (lngDBMode == 1)
        return true;
    msgBox(QStringLiteral("The database, \"") + strDBName + QStringLiteral("\", is not set for peer-to-peer mode."),
           BoxButtons::OK, BoxIcon::Exclamation);
    return false;
}

bool validateDatabaseFile(const QString& strPath) {
    return trapped("validateDatabaseFile", false, [&] {
        if (!fileExists(strPath))
            return false;
        Recordset settings = querySQLOnFile(QStringLiteral("SELECT * FROM ") + tableA.strName, strPath);
        // A closed recordset or an empty settings table refuses the file without a message.
        if (!settings.isOpen() || settings.eof())
            return false;
        settings.moveFirst();
        // A mode or splash number that is not numeric throws from decodedInt32, and the trap turns
        // that into false.
        const SettingsIdentity id = readIdentity(settings);
        if (id.databaseID.isEmpty())
            return false;
        if (!checkPeerToPeerMode(id.name, id.mode))
            return false;
        if (!applyDefaultUserProfile(id.profile))
            return false;
        // Stored only after the profile applies, so a refused file leaves gobjDBAdmin's identity
        // unchanged by this check.
        storeIdentity(id);
        // An existing creation date skips the write; otherwise the answer is whether stamping it
        // succeeded.
        return !gobjDBAdmin.strDBDate.isEmpty() || stampCreationDate(strPath);
    });
}
