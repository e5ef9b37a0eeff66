/*
 * Unpacks a &HBBGGRR value low byte first: 0x0000FF gives pure red.
 */
#include "toolkit/widgets/colours.h"

QColor bgrColour(quint32 value) {
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}
