#pragma once

#include <QString>

// Appends one time-stamped entry to debug.txt in the program folder while debug mode is on.
void writeDebugLog(const QString& strText);
