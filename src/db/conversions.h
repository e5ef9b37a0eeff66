#pragma once

#include "platform/variant.h"

#include <QString>

// Small conversions used around stored flags and display texts.

// The text when shorter than lngMax characters, otherwise its first lngMax - 3 characters and "...".
QString truncateText(const QString& strText, qint32 lngMax);
// 1 for True (the flag or the number -1), otherwise 0: so the number 1 gives 0.
qint32 boolToInt(const Variant& value);
// True for a number other than 0, or a text that reads as one; False for anything else.
bool intToBool(const Variant& value);
