#include "support/managedscreen.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <functional>

namespace {

// A window manager: how it is started, whether it has a system tray of its own, xdotool's search for that tray's
// window where it has a name to find it by (fluxbox's has none: its tray comes with its tool bar), and whether it
// reads its settings through a session bus (xfwm4).
struct Manager {
    QString program;
    QStringList arguments;
    bool ownTray = false;
    QStringList traySearch;
    bool needsBus = false;
};

Manager managerNamed(const QString& name) {
    if (name == u"icewm")
        return {"icewm", {}, true, {"search", "--name", "^SystemTray$"}};
    if (name == u"fluxbox")
        return {"fluxbox", {}, true, {}};
    if (name == u"metacity")
        return {"metacity", {"--sm-disable", "--compositor=none"}, false, {}};
    if (name == u"xfwm4")
        return {"xfwm4", {"--compositor=off", "--sm-client-disable"}, false, {}, true};
    return {"openbox", {"--sm-disable"}, false, {}};
}

bool waitFor(const std::function<bool()>& ready, int milliseconds) {
    QElapsedTimer clock;
    clock.start();
    while (!ready()) {
        if (clock.elapsed() > milliseconds)
            return false;
        QThread::msleep(50);
    }
    return true;
}

} // namespace

bool runs(const QString& program, const QStringList& arguments, const QString& display, QString* output) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", display);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    if (output)
        *output = QString::fromUtf8(process.readAllStandardOutput());
    return true;
}

QStringList ManagedScreen::missingTools(bool tray, const QString& manager) {
    const Manager wm = managerNamed(manager);
    QStringList tools{"Xvfb", wm.program, "xprop", "xdotool", "wmctrl"};
    if (tray && !wm.ownTray)
        tools << "trayer";
    if (wm.needsBus)
        tools << "dbus-daemon";
    QStringList missing;
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing;
}

ManagedScreen::ManagedScreen(QSize size, bool tray, const QString& manager)
    : m_managerName(manager), m_trayAsked(tray) {
    const QString screen = QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height());
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", screen, "-dpi", "96", "-nolisten", "tcp"});
    if (!m_server.waitForReadyRead(30000))
        return;
    const QString number = QString::fromLatin1(m_server.readLine()).trimmed();
    if (number.isEmpty())
        return;
    m_display = ":" + number;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    // Each window manager keeps its settings in a home of its own (fluxbox needs one).
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.path());
    const Manager wm = managerNamed(manager);
    if (wm.needsBus) {
        // A bus of its own, which ends with the screen: the tests' own bus address refuses.
        m_bus.start("dbus-daemon", {"--session", "--nofork", "--print-address=1"});
        if (m_bus.waitForReadyRead(30000))
            env.insert("DBUS_SESSION_BUS_ADDRESS", QString::fromLatin1(m_bus.readLine()).trimmed());
        env.insert("NO_AT_BRIDGE", "1");
    }
    m_manager.setProcessEnvironment(env);
    // Started again should it end before it has taken the screen, which it has once it names itself on the root
    // window; its own tray comes with it.
    for (int starts = 0; starts < 3 && !managed(); ++starts) {
        if (m_manager.state() != QProcess::Running)
            m_manager.start(wm.program, wm.arguments);
        waitFor([this] { return managed() || m_manager.waitForFinished(0); }, 30000);
    }
    if (!tray)
        return;
    if (!wm.ownTray) {
        m_tray.setProcessEnvironment(env);
        m_tray.start("trayer",
                     {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120", "--height", "24",
                      "--SetDockType", "true", "--SetPartialStrut", "true", "--transparent", "false"});
        if (!m_tray.waitForStarted(5000))
            return;
    }
    waitFor([this] { return hasTray(); }, 30000);
}

ManagedScreen::~ManagedScreen() {
    for (QProcess* process : {&m_tray, &m_manager, &m_bus, &m_server}) {
        if (process->state() == QProcess::NotRunning)
            continue;
        process->terminate();
        if (!process->waitForFinished(3000)) {
            process->kill();
            process->waitForFinished(3000);
        }
    }
}

bool ManagedScreen::managed() const {
    QString root;
    return !m_display.isEmpty() && m_manager.state() != QProcess::NotRunning &&
           runs("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, m_display, &root) && root.contains("window id #");
}

bool ManagedScreen::hasTray() const {
    if (!m_trayAsked)
        return false;
    const Manager wm = managerNamed(m_managerName);
    if (wm.ownTray && wm.traySearch.isEmpty())
        return managed();
    const QProcess& holder = wm.ownTray ? m_manager : m_tray;
    const QStringList search = wm.ownTray ? wm.traySearch : QStringList{"search", "--class", "trayer"};
    QString found;
    return holder.state() != QProcess::NotRunning && runs("xdotool", search, m_display, &found) &&
           !found.trimmed().isEmpty();
}

void ManagedScreen::lose() {
    m_server.kill();
    m_server.waitForFinished(5000);
}
