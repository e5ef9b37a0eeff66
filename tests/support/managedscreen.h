#pragma once

#include <QProcess>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// Runs a program on the display to its end; true when it ended well within thirty seconds, its output given.
bool runs(const QString& program, const QStringList& arguments, const QString& display, QString* output = nullptr);

// A virtual screen at 96 dpi (1024 x 768 unless told) with a window manager on it (openbox unless told: also
// "icewm", "fluxbox", "metacity", "xfwm4") and, when asked, a system tray: the window manager's own (icewm's task bar,
// fluxbox's tool bar), or trayer along the top edge, which keeps its strip out of the work area. All ended with
// the object.
class ManagedScreen {
public:
    // The tools the screen and the tests on it need; with the tray, trayer too where the window manager has none.
    static QStringList missingTools(bool tray = false, const QString& manager = QStringLiteral("openbox"));

    explicit ManagedScreen(QSize size = {1024, 768}, bool tray = false,
                           const QString& manager = QStringLiteral("openbox"));
    ~ManagedScreen();
    ManagedScreen(const ManagedScreen&) = delete;
    ManagedScreen& operator=(const ManagedScreen&) = delete;

    QString display() const { return m_display; }
    // The window manager has taken the screen.
    bool managed() const;
    // A system tray is on the screen (asked for and up).
    bool hasTray() const;
    QString manager() const { return m_managerName; }
    qint64 managerProcess() const { return m_manager.processId(); }
    // The X server goes away under its clients, as when it dies or a remote display drops.
    void lose();

private:
    QTemporaryDir m_home;
    QProcess m_server;
    QProcess m_manager;
    QProcess m_bus;
    QProcess m_tray;
    QString m_display;
    QString m_managerName;
    bool m_trayAsked = false;
};
