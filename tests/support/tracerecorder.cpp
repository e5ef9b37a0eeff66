/*
 * Turns debug tracing on into a private folder while the recorder lives, collects each entry's
 * text, then restores tracing and folder.
 */
#include "support/tracerecorder.h"

#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "util/debuglog.h"

TraceRecorder::TraceRecorder() {
    setProgramFolder(m_dir.path());
    gobjMyPreferences.mbEnableDebug = true;
    // Keeps what follows the first ": ", which drops the time from the entry.
    setDebugSink([this](const QString& entry) { texts << entry.mid(entry.indexOf(QStringLiteral(": ")) + 2); });
}

TraceRecorder::~TraceRecorder() {
    setDebugSink({});
    gobjMyPreferences.mbEnableDebug = false;
    setProgramFolder(QString());
}
