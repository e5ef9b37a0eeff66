/*
 * Appends entries to the trace file, opened afresh for each entry, and forwards each written entry
 * to a registered sink. The sink is a function-local static, so it exists before anyone registers
 * one.
 */
#include "util/debuglog.h"

#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/environment.h"
#include "session/classMyPreferences.h"
#include "util/posixfile.h"

namespace {

DebugSink& sink() {
    static DebugSink s;
    return s;
}

// The trace holds statement texts and message contents: readable by its owner only.
constexpr mode_t kTraceMode = 0600;

void appendEntry(const QString& strText) {
    const QString entry = datetext::dateTime(now()) + QStringLiteral(": ") + strText;
    posixfile::Handle file = posixfile::openForAppending(debugLogPath(), kTraceMode);
    if (!file.isValid())
        return;
    if (!posixfile::writeAll(file.fd(), (entry + QStringLiteral("\n\n")).toUtf8()))
        return;
    // The sink hears an entry only after the file write has succeeded, and gets it without the
    // trailing blank line.
    if (sink())
        sink()(entry);
}

} // namespace

bool isDebugLogOn() {
    return gobjMyPreferences.mbEnableDebug;
}

void writeDebugLog(const QString& strText) {
    if (!isDebugLogOn())
        return;
    // Anything thrown is swallowed, including by the date text or the sink.
    try {
        appendEntry(strText);
    } catch (...) {
        // The trace never disturbs its caller.
    }
}

void setDebugSink(DebugSink s) {
    sink() = std::move(s);
}

bool hasDebugSink() {
    return bool(sink());
}

QString debugLogPath() {
    return programFile(QStringLiteral("debug.txt"));
}
