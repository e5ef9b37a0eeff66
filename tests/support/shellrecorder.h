#pragma once

#include "platform/port.h"
#include "platform/shell.h"

#include <QList>
#include <QStringList>

// Records what would be started or opened, starts and opens nothing, and answers as told; installed while it lives.
class ShellRecorder : public Shell {
public:
    ShellRecorder() : m_installed(setShell, this) {}

    QList<QStringList> started; // the program, then its arguments
    QStringList opened;
    bool answer = true;

    bool startDetached(const QString& program, const QStringList& arguments) override {
        started << (QStringList{program} + arguments);
        return answer;
    }
    bool openFile(const QString& path) override {
        opened << path;
        return answer;
    }

private:
    ScopedOverride<Shell> m_installed;
};
