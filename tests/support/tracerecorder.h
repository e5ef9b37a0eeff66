#pragma once

#include <QStringList>
#include <QTemporaryDir>

// Switches debug mode on, with the trace file in a private folder, and keeps the text of every trace entry
// (without its time) written while it lives; puts debug mode and the program folder back when it goes.
class TraceRecorder {
public:
    TraceRecorder();
    ~TraceRecorder();
    TraceRecorder(const TraceRecorder&) = delete;
    TraceRecorder& operator=(const TraceRecorder&) = delete;

    QStringList texts;

private:
    QTemporaryDir m_dir;
};
