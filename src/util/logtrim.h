#pragma once

#include <QString>

// Keeps a log file at or below lngMax bytes: when it is longer, only its last (100 - dblPercent) % of lngMax
// bytes remain. The shortened copy takes the log's place in one step, so a failure leaves the log as it was.
// True when the file exists and nothing failed, trimmed or not. A log path that is a symbolic link is not
// trimmed (False).
bool trimLogFile(const QString& strPath, qint32 lngMax, double dblPercent);
