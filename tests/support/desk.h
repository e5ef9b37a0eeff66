#pragma once

#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryDir>

// One workstation's own folders for the multi-process tests that run the program: its program folder with the
// profile (INI file) pointing at the shared database and naming its user, and HOME with the XDG folders.
class Desk {
public:
    Desk(const QString& databasePath, const QString& user) : Desk(databasePath, user, QDir::tempPath()) {}
    // Its folders in a new folder in the given one.
    Desk(const QString& databasePath, const QString& user, const QString& parent)
        : m_root(parent + QStringLiteral("/desk-XXXXXX")) {
        QDir root(m_root.path());
        for (const char* folder : {"program", "home", "config", "data", "cache", "runtime"})
            root.mkpath(folder);
        QFile::setPermissions(path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QFile ini(path("program") + "/Brevantix.ini");
        if (ini.open(QIODevice::WriteOnly))
            ini.write("[Main]\nDBLOCATION=" + databasePath.toUtf8() + "\nDEFAULTUSER=" + user.toUtf8() +
                      "\nSPLASH=False\n");
    }
    QString path(const char* folder) const { return m_root.filePath(folder); }
    // Lines added to the profile; false when it cannot be written.
    bool addToProfile(const QByteArray& lines) const {
        QFile ini(path("program") + "/Brevantix.ini");
        return ini.open(QIODevice::Append) && ini.write(lines) == lines.size();
    }
    QString root() const { return m_root.path(); }
    // The values a workstation process runs with: its folders, its own address, the offscreen platform, and a
    // session bus that refuses at once, so that no bus is launched through a display the test gives it.
    QProcessEnvironment environment(const QString& address) const {
        QProcessEnvironment env;
        env.insert("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path("runtime") + "/no-bus");
        env.insert("HOME", path("home"));
        env.insert("XDG_CONFIG_HOME", path("config"));
        env.insert("XDG_DATA_HOME", path("data"));
        env.insert("XDG_CACHE_HOME", path("cache"));
        env.insert("XDG_RUNTIME_DIR", path("runtime"));
        env.insert("BREVANTIX_LOCAL_IP", address);
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }

private:
    QTemporaryDir m_root;
};
