#pragma once

#include <QString>

// The text rotated left by count modulo its length; a count of 0 or less leaves it unchanged.
QString rotateLeft(const QString& text, qint32 count);
