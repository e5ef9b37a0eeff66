#pragma once

#include <QString>

// A computer name as the time command takes it: a letter or digit, then up to 44 letters, digits, dots,
// underscores or hyphens. Nothing else reaches the command line.
bool isComputerName(const QString& name);
