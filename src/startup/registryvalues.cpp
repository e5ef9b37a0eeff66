/*
 * Reads and writes the program's per-user values, each named by a field descriptor and passed
 * through that field's value coding. Readers fetch the raw text from the program key, decode it by
 * the field's number, and use the field's error value when the text is missing, empty or does not
 * convert. Writers code the value through codedValue before storing it; saveRegistryPreferences
 * codes each value on its own and stores them together with setRegistryStrings. The save writes
 * back the globals and preferences that loadRegistryPreferences filled, including the session
 * number it raised by one.
 */
#include "startup/registryvalues.h"

#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/datetext.h"
#include "platform/passwordverifier.h"
#include "session/classMyPreferences.h"
#include "startup/registry.h"
#include "util/trap.h"

#include <functional>
#include <limits>
#include <optional>
#include <utility>

// Zero until loadRegistryPreferences sets it to the stored I7 plus one; saveRegistryPreferences
// writes it back to I7.
qint32 glngSessionNumber = 0;
// Filled from I4 by loadRegistryPreferences and written back to I4 by saveRegistryPreferences.
QString gstrClientVersion;

namespace {

QString readRaw(const classTableFields& field) {
    return getRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, field.strName);
}

QString readText(const classTableFields& field) {
    // The same fallback serves for a missing value and, passed to trapped, for a read that fails.
    const QString fallback = field.varErrorValue.toString();
    return trapped("readText", fallback, [&] {
        const QString raw = readRaw(field);
        if (raw.isEmpty())
            return fallback;
        // A decoded value that gives no text also falls back, through value_or.
        return decodeFromDB(Variant(raw), field.lngID).toText().value_or(fallback);
    });
}

// The number the stored text starts with (0 when it starts with none), rounded half to even.
qint32 readNumber(const classTableFields& field) {
    // An error value that is not a whole number makes the fallback 0.
    const qint32 fallback = field.varErrorValue.toInt32().value_or(0);
    return trapped("readNumber", fallback, [&] {
        const QString raw = readRaw(field);
        if (raw.isEmpty())
            return fallback;
        // The leading number is decoded as a double and then taken as a 32-bit integer; when
        // toInt32 gives nothing the fallback is returned instead.
        return decodeFromDB(Variant::fromDouble(leadingNumber(raw)), field.lngID).toInt32().value_or(fallback);
    });
}

using StoredValue = std::pair<QString, QString>; // name, coded text

// Nothing when the value cannot be coded.
std::optional<StoredValue> codedValue(const classTableFields& field, const Variant& value) {
    return trapped("writeValue", std::optional<StoredValue>(), [&]() -> std::optional<StoredValue> {
        if (field.strName.isEmpty())
            return std::nullopt; // the dictionary is not built
        // Coded by the field's number, the same number the readers decode with; a result that is
        // not text leaves the value unwritten.
        const auto text = encodeForDB(value, field.lngID).toText();
        if (!text)
            return std::nullopt;
        return StoredValue{field.strName, *text};
    });
}

bool writeValue(const classTableFields& field, const Variant& value) {
    const std::optional<StoredValue> coded = codedValue(field, value);
    // Nothing is written when coding failed, and the result is then false.
    return coded && setRegistryString(RegistryHive::CurrentUser, kProgramRegistryKey, coded->first, coded->second);
}

// What the remembered password is stored as: its verifier while remembering is on, else nothing.
QString storedPassword(const QString& value) {
    // Blanks are trimmed first, so a password of only blanks counts as empty and clears I1.
    const QString password = trimBlanks(value);
    if (!gobjMyPreferences.mbRememberPassword || password.isEmpty())
        return QString();
    // A text that is already a verifier is kept as it is, so saving a loaded I1 does not make a
    // verifier of a verifier.
    return passwordverifier::isVerifier(password) ? password : passwordverifier::make(password);
}

QString defaultText(const classTableFields& field) {
    return field.varDefaultValue.toString();
}

// Throws when the default is not a whole number, which ends the check of the values.
qint32 defaultNumber(const classTableFields& field) {
    return field.varDefaultValue.toInt32().value();
}

} // namespace

qint32 getRegSessionNumber() {
    return readNumber(fieldI7);
}

bool setRegSessionNumber(qint32 value) {
    return writeValue(fieldI7, Variant::fromInt32(value));
}

QString getRegStoredPassword() {
    return readText(fieldI1);
}

bool setRegStoredPassword(const QString& value) {
    return trapped("setRegStoredPassword", false, [&] { return writeValue(fieldI1, Variant(storedPassword(value))); });
}

QString getRegClientVersion() {
    return readText(fieldI4);
}

bool setRegClientVersion(const QString& value) {
    return writeValue(fieldI4, Variant(value));
}

qint32 getRegLastUserID() {
    return readNumber(fieldI8);
}

bool setRegLastUserID(qint32 value) {
    return writeValue(fieldI8, Variant::fromInt32(value));
}

QString getRegInitDate() {
    return readText(fieldI5);
}

bool setRegInitDate(const QString& value) {
    return writeValue(fieldI5, Variant(value));
}

QString getRegTableView() {
    return readText(fieldI2);
}

bool setRegTableView(const QString& value) {
    return writeValue(fieldI2, Variant(value));
}

QString getRegWindowLayout() {
    return readText(fieldI3);
}

bool setRegWindowLayout(const QString& value) {
    return writeValue(fieldI3, Variant(value));
}

bool ensureRegistryValues() {
    return trapped("ensureRegistryValues", false, [] {
        // I5 alone gets the current time rather than a default, so it records the load that first
        // found it absent.
        const std::pair<const classTableFields*, std::function<bool()>> values[] = {
            {&fieldI5, [] { return setRegInitDate(datetext::dateTime(now())); }},
            {&fieldI4, [] { return setRegClientVersion(defaultText(fieldI4)); }},
            {&fieldI8, [] { return setRegLastUserID(defaultNumber(fieldI8)); }},
            {&fieldI1, [] { return setRegStoredPassword(defaultText(fieldI1)); }},
            {&fieldI7, [] { return setRegSessionNumber(defaultNumber(fieldI7)); }},
            {&fieldI2, [] { return setRegTableView(defaultText(fieldI2)); }},
            {&fieldI3, [] { return setRegWindowLayout(defaultText(fieldI3)); }},
        };
        for (const auto& [field, writeDefault] : values) {
            // Through the &&, a value that is present is never rewritten; writeDefault runs only
            // for an absent or empty one.
            if (!hasRegistryValue(RegistryHive::CurrentUser, kProgramRegistryKey, field->strName) && !writeDefault())
                return false;
        }
        return true;
    });
}

bool loadRegistryPreferences() {
    return trapped("loadRegistryPreferences", false, [] {
        ensureRegistryValues(); // a store that cannot be written still gives the fallbacks below
        const qint32 stored = getRegSessionNumber();
        if (stored == std::numeric_limits<qint32>::max())
            return false; // one more would overflow
        // For example, a stored 5 makes this run session 6; the save writes 6, so the next load
        // gives 7.
        glngSessionNumber = stored + 1;
        // I1 holds a verifier, so after a load strPassword holds that verifier rather than a
        // password.
        gobjMyPreferences.strPassword = getRegStoredPassword();
        gstrClientVersion = getRegClientVersion();
        gobjMyPreferences.lngUserID = getRegLastUserID();
        gobjMyPreferences.strTableView = getRegTableView();
        return true;
    });
}

bool saveRegistryPreferences() {
    return trapped("saveRegistryPreferences", false, [] {
        // I5 and I3 are left out; the save writes only the five values that the load reads.
        const QList<std::pair<const classTableFields*, Variant>> values = {
            {&fieldI7, Variant::fromInt32(glngSessionNumber)},
            {&fieldI1, Variant(storedPassword(gobjMyPreferences.strPassword))},
            {&fieldI4, Variant(gstrClientVersion)},
            {&fieldI8, Variant::fromInt32(gobjMyPreferences.lngUserID)},
            {&fieldI2, Variant(gobjMyPreferences.strTableView)},
        };
        // A value that cannot be coded is left out; the others are still written, with one read of the store.
        bool ok = true;
        QList<StoredValue> coded;
        for (const auto& [field, value] : values) {
            const std::optional<StoredValue> one = codedValue(*field, value);
            if (one)
                coded.append(*one);
            // ok turns false at the first value that cannot be coded and stays false, while the
            // loop still codes the rest.
            ok = one.has_value() && ok;
        }
        // The coded values are written even when one failed; for example an uncodable I4 still
        // lets I7, I1, I8 and I2 be written, and false is returned.
        return setRegistryStrings(RegistryHive::CurrentUser, kProgramRegistryKey, coded) && ok;
    });
}
