#pragma once

// The built program as a user runs it: from a folder of its own with its profile there, on a display.
#include "support/desk.h"
#include "support/lineclient.h"

#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <unistd.h>

class PlacedProgram {
public:
    // The program in the desk's program folder, beside the profile: a hard link to the built one, or a copy.
    explicit PlacedProgram(const Desk& desk) : m_desk(desk), m_path(desk.path("program") + "/brevantix") {
        const QByteArray built = QFile::encodeName(QStringLiteral(BREVANTIX_BINARY_DIR) + "/brevantix");
        m_placed = ::link(built.constData(), QFile::encodeName(m_path).constData()) == 0 ||
                   QFile::copy(QString::fromLocal8Bit(built), m_path);
        m_process.setProcessChannelMode(QProcess::ForwardedChannels);
        m_process.setChildProcessModifier(takeEndingSignalsAsFromATerminal);
    }

    bool placed() const { return m_placed; }

    // Starts it on the display with the desk's values over the test's own (the sanitizers' options among them).
    bool start(const QString& address, const QString& display) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(m_desk.environment(address));
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", display);
        m_process.setProcessEnvironment(env);
        m_process.start(m_path, {});
        return m_process.waitForStarted(30000);
    }

    QProcess& process() { return m_process; }
    pid_t pid() const { return pid_t(m_process.processId()); }

private:
    const Desk& m_desk;
    QString m_path;
    QProcess m_process;
    bool m_placed = false;
};
