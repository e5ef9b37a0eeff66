/*
 * Maps the registry-style calls onto the per-user value store and the start-at-login entry. Every
 * value call checks the hive first: CurrentUser goes to userValueStore, and any other hive yields
 * false or an empty string without touching the store. The start-at-login calls all pass the
 * running executable's path from QCoreApplication, so each one concerns the entry for this program
 * file.
 */
#include "startup/registry.h"

#include "platform/autostart.h"
#include "platform/userstore.h"

#include <QCoreApplication>

bool setRegistryString(RegistryHive hive, const QString& keyPath, const QString& valueName, const QString& text) {
    // The && short-circuits, so a LocalMachine write never reaches the store.
    return hive == RegistryHive::CurrentUser && userValueStore().setString(keyPath, valueName, text);
}

bool setRegistryStrings(RegistryHive hive, const QString& keyPath, const QList<std::pair<QString, QString>>& values) {
    return hive == RegistryHive::CurrentUser && userValueStore().setStrings(keyPath, values);
}

QString getRegistryValue(RegistryHive hive, const QString& keyPath, const QString& valueName) {
    return hive == RegistryHive::CurrentUser ? userValueStore().getValue(keyPath, valueName) : QString();
}

bool hasRegistryValue(RegistryHive hive, const QString& keyPath, const QString& valueName) {
    return hive == RegistryHive::CurrentUser && userValueStore().hasText(keyPath, valueName);
}

bool deleteRegistryValue(RegistryHive hive, const QString& keyPath, const QString& valueName) {
    return hive == RegistryHive::CurrentUser && userValueStore().deleteValue(keyPath, valueName);
}

bool deleteRegistryKey(RegistryHive hive, const QString& keyPath, const QString& subkeyName) {
    return hive == RegistryHive::CurrentUser && userValueStore().deleteKey(keyPath, subkeyName);
}

bool deleteProgramRegistryKey() {
    // Deletes the last part of kProgramRegistryKey as a subkey of its parent, so the parent key
    // stays in place.
    return deleteRegistryKey(RegistryHive::CurrentUser, QStringLiteral("Software\\Varnel"),
                             QStringLiteral("Brevantix"));
}

bool addStartWithWindows() {
    return autostart::add(QCoreApplication::applicationFilePath());
}

bool removeStartWithWindows() {
    return autostart::remove(QCoreApplication::applicationFilePath());
}

bool isStartWithWindows() {
    return autostart::isEnabled(QCoreApplication::applicationFilePath());
}

QString startWithWindowsEntryPath() {
    return autostart::entryPath(QCoreApplication::applicationFilePath());
}
