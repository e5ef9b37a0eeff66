#pragma once

#include "platform/variant.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <ostream>

// Builds the data dictionary once per test program with a box recorder installed; gives the texts of the
// boxes shown during that build.
const QStringList& buildDictionaryOnce();

// Moves the program folder, and the log's built-in place with it: the dictionary took that place from the folder
// it was built in, which every test program shares.
void moveProgramFolder(const QString& folder);

// Shows a variant in test failures as its kind and text form.
void PrintTo(const Variant& value, std::ostream* os);

// Builds the dictionary when needed, then keeps the defaults and fallbacks of every registered descriptor, and the
// settings' profile text, and puts them back when it goes out of scope, so that a test may apply profiles freely.
class DictionaryDefaultsGuard {
public:
    DictionaryDefaultsGuard();
    ~DictionaryDefaultsGuard();
    DictionaryDefaultsGuard(const DictionaryDefaultsGuard&) = delete;
    DictionaryDefaultsGuard& operator=(const DictionaryDefaultsGuard&) = delete;

private:
    struct Saved {
        qint32 slot;
        Variant defaultValue;
        Variant errorValue;
    };
    QList<Saved> m_saved;
    QString m_profile;
};
