#pragma once

#include "dictionary/classTableFields.h"
#include "platform/variant.h"

#include <QList>
#include <QString>
#include <utility>

// The workstation profile: an INI file with one section "Main" whose keys are the field codes of the INI
// descriptors. Values are stored in the value coder's text form (key selector 0, never enciphered).

// The profile to use: the path fixed by "-Profile"; otherwise the one named in redir.dat (section
// "iniPath", key "IniFilePath") in the program folder, or Brevantix.ini there. A path that does not end in
// ".ini" (exact case) gets it appended.
QString getIniPath();

// One key of a section, looked up in lower case; at most maxLength + 24 characters come back. "" when the
// file, the section or the key is missing, and on any failure.
QString readIniString(const QString& section, const QString& key, const QString& path, qint32 maxLength);
// Writes the key in upper case. False when nothing was written.
bool writeIniString(const QString& section, const QString& key, const QString& value, const QString& path);

// Reads the field's key from section "Main" of classMyPreferences.strIniPath into the property: a missing or
// empty key gives the field's fallback. When the stored text does not convert to the property's type the
// property keeps its value and the result is false.
bool readProfileKey(const classTableFields& field, QString& property);
bool readProfileKey(const classTableFields& field, bool& property);
bool readProfileKey(const classTableFields& field, qint32& property);

// Writes the values' coded texts under their fields' keys, in order, reading the profile once and replacing it
// only when a key changed. A value that cannot be coded or written ends the list there, the ones before it
// written; the result is then false.
using ProfileValue = std::pair<const classTableFields*, Variant>;
bool writeProfileValues(const QList<ProfileValue>& values);

// Writes the property's coded text under the field's key. False when nothing was written.
bool writeProfileKey(const classTableFields& field, const QString& value);
bool writeProfileKey(const classTableFields& field, bool value);
bool writeProfileKey(const classTableFields& field, qint32 value);
