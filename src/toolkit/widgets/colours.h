#pragma once

#include <QColor>

// A colour written as &HBBGGRR: blue in the high byte, red in the low one. Bits above the three bytes are
// ignored.
QColor bgrColour(quint32 value);
