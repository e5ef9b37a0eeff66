/*
 * Reads and writes the workstation profile's keys and finds which INI file to use. A read goes
 * through readIniString and the value decoder, then a typed conversion that changes the property
 * only on success. A write codes each value and hands the batch to the INI layer in one call.
 * Every profile key lives in section Main of gobjMyPreferences.strIniPath, so that path must be
 * set before any read or write.
 */
#include "startup/profilefile.h"

#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/environment.h"
#include "platform/inifile.h"
#include "session/classMyPreferences.h"
#include "session/runstate.h"
#include "util/textutil.h"
#include "util/trap.h"

#include <optional>

namespace {

const QString kMainSection = QStringLiteral("Main");
const QString kIniExtension = QStringLiteral(".ini");
// A value may come back this much longer than its field allows.
constexpr qint32 kReadSlack = 24;

QString defaultIniPath() {
    return programFile(QStringLiteral("Brevantix") + kIniExtension);
}

// The redirection entry is stored in coded form, like a profile value, and is decoded with its own
// field's ID.
QString iniPathFromRedirection() {
    const QString stored = readIniString(QStringLiteral("iniPath"), fieldIniFilePath.strName,
                                         programFile(QStringLiteral("redir.dat")), fieldIniFilePath.lngMaxLengthField);
    return decodeFromDB(Variant(stored), fieldIniFilePath.lngID, std::nullopt, std::nullopt, 0).toString();
}

// The decoded value of the field's key: the fallback when the key is missing or empty.
Variant readProfileValue(const classTableFields& field) {
    const QString stored =
        readIniString(kMainSection, field.strName, gobjMyPreferences.strIniPath, field.lngMaxLengthField);
    // emptyToNull makes an empty stored string read as absent, so the decoder supplies the field's
    // fallback instead of an empty text.
    return decodeFromDB(emptyToNull(Variant(stored)), field.lngID, std::nullopt, std::nullopt, 0);
}

// T is the property's type, and Convert returns an optional T. The property is assigned only when
// a value comes back.
template <typename T, typename Convert>
bool storeConverted(const classTableFields& field, T& property, Convert convert) {
    return trapped("readProfileKey", false, [&] {
        const std::optional<T> value = convert(readProfileValue(field));
        if (!value)
            return false;
        property = *value;
        return true;
    });
}

bool writeProfileValue(const classTableFields& field, const Variant& value) {
    return writeProfileValues({{&field, value}});
}

} // namespace

QString getIniPath() {
    try {
        // Once locked, the path already in strIniPath is returned without the suffix step.
        if (gbolIniPathLocked)
            return gobjMyPreferences.strIniPath;
        QString path = iniPathFromRedirection();
        if (path.isEmpty())
            path = defaultIniPath();
        // For example, "work" becomes "work.ini", and "Work.INI" becomes "Work.INI.ini" because
        // the comparison is case-sensitive.
        if (!path.endsWith(kIniExtension, Qt::CaseSensitive))
            path += kIniExtension;
        return path;
    } catch (...) {
        // On failure the default path is returned, even if a redirection exists.
        traceFailure("getIniPath");
        return defaultIniPath();
    }
}

QString readIniString(const QString& section, const QString& key, const QString& path, qint32 maxLength) {
    return trapped("readIniString", QString(), [&] {
        // Computed in 64 bits, so a maxLength near INT_MAX cannot overflow. For example, 255 gives
        // a limit of 279, while a maxLength of -24 or less reads nothing.
        const qint64 limit = qint64(maxLength) + kReadSlack;
        if (limit <= 0)
            return QString();
        // The limit is clamped back to int for the INI layer.
        return inifile::readString(path, section, key.toLower(), int(qMin<qint64>(limit, INT_MAX)));
    });
}

bool writeIniString(const QString& section, const QString& key, const QString& value, const QString& path) {
    return trapped("writeIniString", false, [&] { return inifile::writeString(path, section, key.toUpper(), value); });
}

bool readProfileKey(const classTableFields& field, QString& property) {
    return storeConverted(field, property, [](const Variant& v) { return v.toText(); });
}

bool readProfileKey(const classTableFields& field, bool& property) {
    return storeConverted(field, property, [](const Variant& v) { return v.toBool(); });
}

bool readProfileKey(const classTableFields& field, qint32& property) {
    return storeConverted(field, property, [](const Variant& v) { return v.toInt32(); });
}

bool writeProfileValues(const QList<ProfileValue>& values) {
    QList<std::pair<QString, QString>> entries;
    // Stays true unless a value fails to code. The entries gathered before that value are still
    // written.
    bool coded = true;
    for (const auto& [field, value] : values) {
        const std::optional<QString> text = trapped("writeProfileKey", std::optional<QString>(), [&] {
            return std::optional(encodeForDB(value, field->lngID, std::nullopt, std::nullopt, 0).toString());
        });
        if (!text) {
            coded = false;
            break;
        }
        // Keys are upper-cased, the same as in writeIniString.
        entries.append({field->strName.toUpper(), *text});
    }
    const bool written = trapped("writeProfileKey", false, [&] {
        return inifile::writeStrings(gobjMyPreferences.strIniPath, kMainSection, entries);
    });
    // True only when every value was coded and the batch was written.
    return written && coded;
}

bool writeProfileKey(const classTableFields& field, const QString& value) {
    return writeProfileValue(field, Variant(value));
}

bool writeProfileKey(const classTableFields& field, bool value) {
    return writeProfileValue(field, Variant::fromBool(value));
}

bool writeProfileKey(const classTableFields& field, qint32 value) {
    return writeProfileValue(field, Variant::fromInt32(value));
}
