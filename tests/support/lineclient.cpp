/*
 * Runs a line-driven helper program as a child process. LineClient starts it with extra
 * environment values and writes commands as UTF-8 lines. It buffers the trimmed lines the program
 * prints, and expect takes the first buffered or arriving line with a given prefix. state and
 * stateUntil are built on send and expect, and the destructor kills a process still running.
 */
#include "support/lineclient.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QThread>
#include <csignal>

void takeEndingSignalsAsFromATerminal() {
    // Resets each signal to its default action, since a child keeps ignored signals ignored across
    // exec.
    for (const int signalNumber : {SIGTERM, SIGHUP, SIGINT})
        std::signal(signalNumber, SIG_DFL);
}

LineClient::LineClient(const QString& program, const QStringList& arguments, const QProcessEnvironment& extra,
                       std::function<void()> childModifier) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(extra);
    m_process.setProcessEnvironment(env);
    // Standard error goes straight to the test's own, so only standard output is split into lines.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The reset runs before the caller's modifier, so a modifier may still change a signal's
    // handling.
    m_process.setChildProcessModifier([modify = std::move(childModifier)] {
        takeEndingSignalsAsFromATerminal();
        if (modify)
            modify();
    });
    m_process.start(program, arguments);
}

LineClient::~LineClient() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

void LineClient::send(const QString& command) {
    m_process.write((command + "\n").toUtf8());
    m_process.waitForBytesWritten(1000);
}

void LineClient::readLines() {
    while (m_process.canReadLine())
        m_lines << QString::fromUtf8(m_process.readLine()).trimmed();
}

QString LineClient::expect(const QString& prefix, int milliseconds) {
    const QDeadlineTimer deadline(milliseconds);
    for (;;) {
        // Buffered lines are searched first; lines skipped before the match stay for later calls.
        for (qsizetype i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].startsWith(prefix))
                return m_lines.takeAt(i);
        // A timeout or failed wait gives "" only when no whole line is pending; otherwise the
        // pending lines are read and searched once more. The wait is at least 1 ms.
        if (deadline.hasExpired() || !m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
            if (!m_process.canReadLine())
                return QString();
        readLines();
    }
}

QStringList LineClient::unread() {
    // Reads until 200 ms pass with nothing new; the lines stay in the buffer, so a later expect
    // can still take them.
    while (m_process.waitForReadyRead(200)) {
    }
    readLines();
    return m_lines;
}

QString LineClient::state() {
    send("state");
    return expect("state ");
}

QString LineClient::stateUntil(const QString& part, int milliseconds) {
    QElapsedTimer t;
    t.start();
    QString s = state();
    // Polls every 50 ms; each state() may itself wait up to 5 seconds, so the whole can run past
    // milliseconds.
    while (!s.contains(part) && t.elapsed() < milliseconds) {
        QThread::msleep(50);
        s = state();
    }
    return s;
}

bool LineClient::signal(int signalNumber) {
    const qint64 pid = m_process.processId();
    // A pid of 0 means no process is running.
    return pid > 0 && ::kill(pid_t(pid), signalNumber) == 0;
}

int LineClient::exitCode() const {
    // A process ended by a signal has a crash exit status, so -1 keeps a signal apart from an exit
    // code.
    if (m_process.state() != QProcess::NotRunning || m_process.exitStatus() != QProcess::NormalExit)
        return -1;
    return m_process.exitCode();
}
