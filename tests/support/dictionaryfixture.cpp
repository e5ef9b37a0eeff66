/*
 * Builds the data dictionary once per program, with recorded boxes, and keeps the texts it showed.
 * It also saves the descriptors' defaults, fallbacks and the default profile text. The guard puts
 * them back afterwards, so tests can change them.
 */
#include "support/dictionaryfixture.h"

#include "dictionary/gobjFieldsByID.h"
#include "dictionary/initDataDictionary.h"
#include "dictionary/profilefields.h"
#include "platform/boxes.h"
#include "platform/environment.h"
#include "session/classDBAdmin.h"

const QStringList& buildDictionaryOnce() {
    // The static initialiser runs the build once; the previous box service is put back, so
    // whatever the caller had installed stays in place.
    static const QStringList shown = [] {
        BoxRecorder recorder;
        BoxService* previous = setBoxService(&recorder);
        initDataDictionary();
        setBoxService(previous);
        return recorder.texts();
    }();
    return shown;
}

void moveProgramFolder(const QString& folder) {
    setProgramFolder(folder);
    // Both the default and the fallback take the log file in the new folder.
    fieldLogFilePath.varDefaultValue = fieldLogFilePath.varErrorValue =
        Variant(programFile(QStringLiteral("LogFile.txt")));
}

void PrintTo(const Variant& value, std::ostream* os) {
    *os << "kind " << value.kind() << " \"" << value.toString().toStdString() << '"';
}

DictionaryDefaultsGuard::DictionaryDefaultsGuard() {
    buildDictionaryOnce();
    m_profile = gobjDBAdmin.strDefaultUserProfile;
    // Each registered slot is saved by number, so the destructor restores the same descriptors by
    // slot.
    for (qint32 n = 1; n <= FieldRegistry::kSlots; ++n)
        if (const classTableFields* f = gobjFieldsByID.find(n))
            m_saved.append({n, f->varDefaultValue, f->varErrorValue});
}

DictionaryDefaultsGuard::~DictionaryDefaultsGuard() {
    // Only the values are written back; slots saved at construction are assumed still registered.
    for (const Saved& s : m_saved) {
        classTableFields* f = gobjFieldsByID.find(s.slot);
        f->varDefaultValue = s.defaultValue;
        f->varErrorValue = s.errorValue;
    }
    gobjDBAdmin.strDefaultUserProfile = m_profile;
}
