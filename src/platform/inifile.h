#pragma once

#include <QList>
#include <QString>
#include <utility>

// A small private-profile (INI) engine with the lookup rules the profile files were made for: section and key
// names match without regard to letter case or surrounding blanks, and the first match wins. Files are
// written as UTF-8 and replaced atomically; a file that is not valid UTF-8 is read as Windows-1252.
namespace inifile {

// The value of a key: the text after the first "=", trimmed, with one enclosing pair of quotes removed and
// cut to maxChars characters. "" when the file, the section or the key is missing or cannot be read.
QString readString(const QString& path, const QString& section, const QString& key, int maxChars);

// Writes KEY=value (the key in upper case) over the first line of the key in the section, or appends it to
// the section; a missing section is appended and a missing file created. Every other line stays as it was.
// False when nothing was written: the file cannot be read or replaced, or a name or the value would not
// stay on its own line.
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);
// writeString for several keys of one section, in order, with the file read once and replaced only when a line
// changed. An entry that cannot be written ends the list there: the ones before it are written, the result is
// false.
bool writeStrings(const QString& path, const QString& section, const QList<std::pair<QString, QString>>& entries);

} // namespace inifile
