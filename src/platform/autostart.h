#pragma once

#include <QString>

// Start at login through an XDG autostart entry, <configuration folder>/autostart/<name>.desktop, where
// <name> is the program's file name without its extension.
namespace autostart {

QString entryPath(const QString& programPath);
// The Exec value of the entry: the program path, quoted and escaped as desktop entries require.
QString execValue(const QString& programPath);

// Writes the entry; true when it was written.
bool add(const QString& programPath);
// Deletes the entry; true when there was one and it was deleted.
bool remove(const QString& programPath);
// True when the entry exists, is not hidden and its Exec value equals execValue exactly.
bool isEnabled(const QString& programPath);

} // namespace autostart
