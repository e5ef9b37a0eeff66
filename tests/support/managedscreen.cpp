#include "support/managedscreen.h"

#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>
#include <functional>

namespace {

// Waits for a tool on the screen to be up, for as long as a loaded machine may take.
void waitUntil(const std::function<bool()>& up) {
    QElapsedTimer waited;
    waited.start();
    while (!up() && waited.elapsed() < 30000)
        QThread::msleep(50);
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

QStringList ManagedScreen::missingTools(bool tray) {
    QStringList tools{"Xvfb", "openbox", "xprop", "xdotool"};
    if (tray)
        tools << "trayer";
    QStringList missing;
    for (const QString& tool : tools)
        if (QStandardPaths::findExecutable(tool).isEmpty())
            missing << tool;
    return missing;
}

ManagedScreen::ManagedScreen(QSize size, bool tray) {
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
    env.insert("HOME", m_home.path());
    env.insert("XDG_CONFIG_HOME", m_home.path());
    m_manager.setProcessEnvironment(env);
    // Started again should it end before it has taken the screen.
    for (int starts = 0; starts < 3 && !managed(); ++starts) {
        if (m_manager.state() != QProcess::Running)
            m_manager.start("openbox", {"--sm-disable"});
        waitUntil([this] { return managed() || m_manager.waitForFinished(0); });
    }
    if (!tray)
        return;
    m_tray.setProcessEnvironment(env);
    m_tray.start("trayer", {"--edge", "top", "--align", "right", "--widthtype", "pixel", "--width", "120", "--height",
                            "24", "--SetDockType", "true", "--SetPartialStrut", "true", "--transparent", "false"});
    if (!m_tray.waitForStarted(5000))
        return;
    waitUntil([this] { return hasTray(); });
}

ManagedScreen::~ManagedScreen() {
    for (QProcess* process : {&m_tray, &m_manager, &m_server}) {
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
    return !m_display.isEmpty() && runs("xprop", {"-root", "_NET_SUPPORTING_WM_CHECK"}, m_display, &root) &&
           root.contains("window id #");
}

bool ManagedScreen::hasTray() const {
    QString owner;
    return m_tray.state() == QProcess::Running && runs("xdotool", {"search", "--class", "trayer"}, m_display, &owner) &&
           !owner.trimmed().isEmpty();
}

void ManagedScreen::lose() {
    m_server.kill();
    m_server.waitForFinished(5000);
}
