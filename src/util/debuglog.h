#pragma once

#include <QString>
#include <functional>

// Appends one time-stamped entry ("mm/dd/yyyy hh:nn:ss AMPM: text", then an empty line) to debug.txt in the
// program folder while debug mode is on. Never fails towards the caller.
void writeDebugLog(const QString& strText);
// Whether writeDebugLog writes anything, for callers whose entry costs something to make.
bool isDebugLogOn();

// Where the trace is mirrored while the net-listen window is checked on: the main window registers the
// window's display here when the check mark goes on and clears it (an empty function) when it goes off.
// While a sink is registered, every entry written to the trace also goes to it, without the empty line.
using DebugSink = std::function<void(const QString& strEntry)>;
void setDebugSink(DebugSink sink);
bool hasDebugSink();

// The trace file's full path.
QString debugLogPath();
