#pragma once

#include <QList>
#include <QString>
#include <utility>

// The per-user value operations on which the program's stored values rest. Only the current user's values
// exist on this platform; the machine-wide hive reads as empty and refuses writes.
enum class RegistryHive { CurrentUser, LocalMachine };

// The key that holds the program's per-user values.
inline const QString kProgramRegistryKey = QStringLiteral("Software\\Varnel\\Brevantix");

// True when the value was written; an empty text is stored as one blank.
bool setRegistryString(RegistryHive hive, const QString& keyPath, const QString& valueName, const QString& text);
// Several values of one key (name, text), with one read and at most one write of the store.
bool setRegistryStrings(RegistryHive hive, const QString& keyPath, const QList<std::pair<QString, QString>>& values);
// The value as text; "" when the key or value is missing or cannot be read.
QString getRegistryValue(RegistryHive hive, const QString& keyPath, const QString& valueName);
// Whether the value exists with a text that is not empty, however long.
bool hasRegistryValue(RegistryHive hive, const QString& keyPath, const QString& valueName);
bool deleteRegistryValue(RegistryHive hive, const QString& keyPath, const QString& valueName);
bool deleteRegistryKey(RegistryHive hive, const QString& keyPath, const QString& subkeyName);

// Deletes the program key; "Software\Varnel" stays. True when it existed and was deleted.
bool deleteProgramRegistryKey();

// Start at login, kept in step with the StartWithWindows preference.
bool addStartWithWindows();
bool removeStartWithWindows();
bool isStartWithWindows();
// The file of the start-at-login entry.
QString startWithWindowsEntryPath();
