#pragma once

#include <QString>

// The running program's version.
constexpr qint32 kVersionMajor = 2;
constexpr qint32 kVersionMinor = 0;
constexpr qint32 kVersionRevision = 2;

// Major, minor and revision in decimal joined by ".": "2.0.2".
QString runningVersion();
