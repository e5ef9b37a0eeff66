/*
 * Checks and saves the preferences window. checkPreferenceNumbers tests the typed numbers, and
 * commitPreferences writes the accepted values to the session global, the log file location,
 * autostart, the redirection file, the profile, the per-user registry values and the employee row.
 * Before writing anything, commitPreferences checks every file it will replace and snapshots those
 * files, the registry values and the autostart state, so that rollBack can put them back after a
 * failure at any write step. The old log file is removed only after everything else is saved, and
 * a failure there only shows a box.
 */
#include "admin/preferencessave.h"

#include "admin/boundchecks.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/atomicfile.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "session/classDBAdmin.h"
#include "startup/profile.h"
#include "startup/profilefile.h"
#include "startup/registry.h"
#include "startup/registryvalues.h"
#include "util/logtrim.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <QFile>
#include <QFileInfo>
#include <functional>
#include <optional>
#include <vector>

namespace {

const QString kTryAgain =
    QStringLiteral("  Please try again.  If the problem persists, please contact your Network Administrator.");

// redir.dat in the program folder holds the ini path; saveIniPath writes it and commitPreferences
// snapshots it.
QString redirectionFile() {
    return programFile(QStringLiteral("redir.dat"));
}

// A file as it was before the save, to be put back when the save fails.
struct FileSnapshot {
    QString path;
    std::optional<QByteArray> bytes; // nothing: the file did not exist

    // A missing file gives a snapshot without bytes, whose restore deletes whatever the save
    // created; a file that cannot be read gives no snapshot, and that stops the save.
    static std::optional<FileSnapshot> take(const QString& path) {
        if (!QFileInfo(path).isFile())
            return FileSnapshot{path, std::nullopt};
        const auto bytes = atomicfile::read(path);
        if (!bytes)
            return std::nullopt;
        return FileSnapshot{path, *bytes};
    }
    void restore() const {
        if (bytes)
            atomicfile::write(path, *bytes);
        else
            QFile::remove(path);
    }
};

// The per-user values the profile save writes, as they were.
struct ValueSnapshot {
    QString name;
    bool present;
    QString text;

    // An empty value counts as absent, so restoring it deletes the value instead of writing an
    // empty string.
    void restore() const {
        if (present)
            setRegistryString(RegistryHive::CurrentUser, kProgramRegistryKey, name, text);
        else
            deleteRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, name);
    }
};

// Reads the per-user values under the program key that are named after fieldI1, fieldI2, fieldI4,
// fieldI7 and fieldI8.
std::vector<ValueSnapshot> takeValues() {
    std::vector<ValueSnapshot> values;
    for (const classTableFields* field : {&fieldI1, &fieldI2, &fieldI4, &fieldI7, &fieldI8}) {
        const QString& name = field->strName;
        const QString text = getRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, name);
        values.push_back({name, !text.isEmpty(), text});
    }
    return values;
}

// Whether a whole-file write could replace or create the file: a file with a write permission bit, or none yet,
// in a folder that can be written.
bool isReplaceable(const QString& path) {
    // For example, an existing read-only file, or any path in a missing or unwritable folder,
    // fails, while a new file in a writable folder passes.
    const QFileInfo file(path);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return false;
    if (!file.exists())
        return true;
    return file.isFile() && (file.permissions() & (QFile::WriteOwner | QFile::WriteGroup | QFile::WriteOther));
}

// Shows the text followed by the path and returns false, so callers can return its result
// directly.
bool fileFailure(const QString& text, const QString& path) {
    msgBox(text + path, BoxButtons::OK, BoxIcon::Exclamation);
    return false;
}

} // namespace

// Returns the message of the first failing check, with single values checked before pairs, or an
// empty string when all pass. A log size out of range, for example, gives the head text, then
// boundsText with "kb", then a period.
QString checkPreferenceNumbers(const PreferenceNumbers& numbers) {
    struct Single {
        const QString* text;
        const classTableFields* field;
        const char* head;
        const char* unit;
    };
    const Single singles[] = {
        {&numbers.strMaxNames, &fieldMaxNamesPerScreen, "Invalid max names (status table).  The valid range is ", ""},
        {&numbers.strMaxNamesVC, &fieldMaxNamesVCPerScreen,
         "Invalid max names (vacation calendar).  The valid range is ", ""},
        {&numbers.strIconBlinkRate, &fieldIconBlinkRate, "Invalid icon blink rate.  The valid range is ", ""},
        {&numbers.strMaxMessages, &fieldMaxMessagesPerScreen, "Invalid max messages.  The valid range is ", ""},
        {&numbers.strMaxLogFileSize, &fieldMaxLogFileSize, "Invalid max log file size.  The valid range is ", "kb"},
    };
    for (const Single& check : singles)
        if (!isWithinBounds(*check.text, *check.field))
            return QString::fromLatin1(check.head) + boundsText(*check.field, QString::fromLatin1(check.unit)) +
                   QLatin1Char('.');

    const classDBAdmin& admin = gobjDBAdmin;
    struct Pair {
        const QString* number;
        qint32 factor;
        TimePair minimum;
        TimePair maximum;
        PairTotal total;
        const char* head;
    };
    // The dictionary bounds apply unless the database-wide settings carry their own minimum
    // refresh, maximum age or maximum frequency, which then replaces the dictionary bound.
    TimePair refreshMin = minimumPair(fieldDataRefreshNumber, fieldDataRefreshFactor);
    if (admin.mbDataRefreshMin)
        refreshMin = {admin.intDataRefreshMinNumber, admin.intDataRefreshMinFactor};
    TimePair ageMax = maximumPair(fieldE20, fieldE21);
    if (admin.mbAutoDeleteMax)
        ageMax = {admin.intAutoDeleteMaxNumber, admin.intAutoDeleteMaxFactor};
    TimePair frequencyMax = maximumPair(fieldE22, fieldE23);
    if (admin.mbAutoDeleteFrequencyMax)
        frequencyMax = {admin.lngAutoDeleteFrequencyNumberMax, admin.intAutoDeleteFrequencyFactorMax};
    // The refresh rate is totalled with toSeconds and both auto delete pairs with toDays before
    // they are compared.
    const Pair pairs[] = {
        {&numbers.strTableRefresh, numbers.intRefreshFactor, refreshMin,
         maximumPair(fieldDataRefreshNumber, fieldDataRefreshFactor), toSeconds,
         "Invalid table refresh rate.  The valid interval is between "},
        {&numbers.strAutoDeleteNumber, numbers.intAutoDeleteFactor, minimumPair(fieldE20, fieldE21), ageMax, toDays,
         "Invalid auto delete age.  The valid interval is between "},
        {&numbers.strAutoDeleteFrequencyNumber, numbers.intAutoDeleteFrequencyFactor, minimumPair(fieldE22, fieldE23),
         frequencyMax, toDays, "Invalid auto delete frequency.  The valid interval is between "},
    };
    // A pair's message names both bounds through pairText and ends without a period.
    for (const Pair& check : pairs)
        if (!isPairWithin(*check.number, check.factor, check.minimum, check.maximum, check.total))
            return QString::fromLatin1(check.head) + pairText(check.minimum) + QStringLiteral(" and ") +
                   pairText(check.maximum);
    return QString();
}

// Adds an assignment only for fields the window marked as changed, so unmarked fields keep their
// stored values; turning the password off also clears the stored verifier. An empty result means
// building failed.
QString buildEmployeeUpdate(qint32 lngUserID, const classMyPreferences& values, const PreferenceMarks& marks) {
    return trapped("buildEmployeeUpdate", QString(), [&] {
        QString sql = buildUpdateSQL(0, QString(), tableE.strName);
        sql = buildUpdateSQL(2, sql, fieldE3.strName + QStringLiteral(" = ") + sqlNumber(fieldE3, lngUserID));
        const auto set = [&sql](const classTableFields& field, const QString& value) {
            sql = buildUpdateSQL(1, sql, field.strName + QStringLiteral(" = ") + value);
        };
        if (marks.bolEnablePassword) {
            set(fieldE4, sqlNumber(fieldE4, values.mbEnablePassword ? 1 : 0));
            if (!values.mbEnablePassword)
                set(fieldE15, sqlText(fieldE15, QString(), lngUserID));
        }
        if (marks.bolAutoDelete)
            set(fieldE19, sqlNumber(fieldE19, values.mbAutoDelete ? 1 : 0));
        if (marks.bolAutoDeleteNumber)
            set(fieldE20, sqlNumber(fieldE20, values.lngAutoDeleteNumber));
        if (marks.bolAutoDeleteFrequencyNumber)
            set(fieldE22, sqlNumber(fieldE22, values.lngAutoDeleteFrequencyNumber));
        if (marks.bolAutoDeleteFactor)
            set(fieldE21, sqlNumber(fieldE21, values.intAutoDeleteFactor));
        if (marks.bolAutoDeleteFrequencyFactor)
            set(fieldE23, sqlNumber(fieldE23, values.intAutoDeleteFrequencyFactor));
        return sql;
    });
}

// Encodes the path with the ini-path field's coding and writes it to redir.dat. A failure shows
// its own box, so commitPreferences only has to roll back.
bool saveIniPath() {
    const bool written = trapped("saveIniPath", false, [] {
        const Variant coded =
            encodeForDB(Variant(gobjMyPreferences.strIniPath), fieldIniFilePath.lngID, std::nullopt, std::nullopt, 0);
        return writeIniString(QStringLiteral("iniPath"), fieldIniFilePath.strName, coded.toString(), redirectionFile());
    });
    if (!written)
        msgBox(QStringLiteral("error: could not save ini path"));
    return written;
}

// Returns true once everything is saved; each failure that returns false shows a box, and rollBack
// runs first whenever anything has already been written.
bool commitPreferences(const PreferenceChanges& changes) {
    const classMyPreferences before = gobjMyPreferences;
    const PreferenceMarks& marks = changes.marks;
    const QString oldLog = before.strLogFilePath;
    const QString newLog = changes.values.strLogFilePath;
    // A log that was never written is nothing to move or delete.
    const bool oldLogThere = marks.bolLogPath && changes.oldLog != OldLogFile::Keep && !oldLog.isEmpty() &&
                             QFileInfo(oldLog).isFile() && oldLog != newLog;

    // With Move, the old log is read before anything changes, so a read failure stops the save
    // while nothing is yet written.
    std::optional<QByteArray> logBytes;
    if (oldLogThere && changes.oldLog == OldLogFile::Move) {
        logBytes = atomicfile::read(oldLog);
        if (!logBytes)
            return fileFailure(QStringLiteral("The log file could not be read: "), oldLog);
    }
    // The old log's folder must be writable now so that the removal at the end can work.
    if (oldLogThere && !QFileInfo(QFileInfo(oldLog).absolutePath()).isWritable())
        return fileFailure(QStringLiteral("The log file could not be removed: "), oldLog);
    // Each file the save replaces must be replaceable before anything is written.
    if (logBytes && !isReplaceable(newLog))
        return fileFailure(QStringLiteral("The log file could not be moved to: "), newLog);
    // The redirection file is checked only when the ini path changed; the ini file is always
    // checked.
    if (marks.bolIniPath && !isReplaceable(redirectionFile()))
        return fileFailure(QStringLiteral("The settings could not be saved to the file: "), redirectionFile());
    if (!isReplaceable(changes.values.strIniPath))
        return fileFailure(QStringLiteral("The settings could not be saved to the file: "), changes.values.strIniPath);

    // Everything a failure puts back.
    std::vector<FileSnapshot> files;
    // Snapshots the ini file, redir.dat and, when the log is moved, the new log path; otherwise
    // that third path is an empty string and is skipped.
    for (const QString& path : {changes.values.strIniPath, redirectionFile(), logBytes ? newLog : QString()}) {
        if (path.isEmpty())
            continue;
        const auto snapshot = FileSnapshot::take(path);
        if (!snapshot)
            return fileFailure(QStringLiteral("The file could not be read: "), path);
        files.push_back(*snapshot);
    }
    const std::vector<ValueSnapshot> values = takeValues();
    // Autostart is remembered as a state, and rollBack adds or removes the entry to match it.
    const bool autostartBefore = isStartWithWindows();
    // Returns false, so a step that has already shown its box can simply return rollBack().
    const auto rollBack = [&] {
        gobjMyPreferences = before;
        for (const FileSnapshot& file : files)
            file.restore();
        for (const ValueSnapshot& value : values)
            value.restore();
        if (isStartWithWindows() != autostartBefore)
            autostartBefore ? addStartWithWindows() : removeStartWithWindows();
        return false;
    };

    // The new values go into the session global before any write, and rollBack puts back the copy
    // taken at the start.
    gobjMyPreferences = changes.values;
    if (logBytes && !atomicfile::write(newLog, *logBytes)) {
        rollBack();
        return fileFailure(QStringLiteral("The log file could not be moved to: "), newLog);
    }
    if (marks.bolStartWithWindows) {
        const bool present = isStartWithWindows();
        const bool wanted = changes.values.mbStartWithWindows;
        // Only a change of state is written; autostart that already matches is left alone.
        if (wanted != present && !(wanted ? addStartWithWindows() : removeStartWithWindows())) {
            rollBack();
            msgBox(QStringLiteral("The program could not be set to start on Windows startup."), BoxButtons::OK,
                   BoxIcon::Exclamation);
            return false;
        }
    }
    if (marks.bolIniPath && !saveIniPath())
        return rollBack();
    if (!saveProfileKeys()) {
        rollBack();
        return fileFailure(QStringLiteral("The settings could not be saved to the file: "), changes.values.strIniPath);
    }
    if (!saveRegistryPreferences()) {
        rollBack();
        msgBox(QStringLiteral("The settings could not be saved for this user.") + kTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return false;
    }
    const QString sql = buildEmployeeUpdate(changes.values.lngUserID, changes.values, marks);
    // An empty statement means building failed; a statement with no assignments has nothing to
    // store and is not run.
    if (sql.isEmpty() || (countUpdateAssignments(sql) > 0 && !executeSQL(sql))) {
        rollBack();
        msgBox(QStringLiteral("Some of the settings could not be updated.") + kTryAgain, BoxButtons::OK,
               BoxIcon::Exclamation);
        return false;
    }

    // Saved everywhere; what follows touches only the log file.
    if (oldLogThere && !QFile::remove(oldLog))
        msgBox(QStringLiteral("The old log file could not be deleted: ") + oldLog, BoxButtons::OK,
               BoxIcon::Exclamation);
    // The trim size is in bytes, taking lngMaxLogFileSize as thousands of bytes, so 500 becomes
    // 500000.
    if (marks.bolMaxLogSize)
        trimLogFile(gobjMyPreferences.strLogFilePath, gobjMyPreferences.lngMaxLogFileSize * 1000, 10);
    return true;
}
