#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs a program on the display to its end; true when it ended well within five seconds, its output given.
bool runs(const QString& program, const QStringList& arguments, const QString& display, QString* output = nullptr);

// A 1024 x 768 virtual screen at 96 dpi with openbox on it, both ended with the object.
class ManagedScreen {
public:
    static QStringList missingTools();

    ManagedScreen();
    ~ManagedScreen();
    ManagedScreen(const ManagedScreen&) = delete;
    ManagedScreen& operator=(const ManagedScreen&) = delete;

    QString display() const { return m_display; }
    // The window manager has taken the screen.
    bool managed() const;
    // The X server goes away under its clients, as when it dies or a remote display drops.
    void lose();

private:
    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
    QString m_display;
};
