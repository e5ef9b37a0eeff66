#pragma once

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

// Texts built a character at a time go here and into a QString (or QByteArray) once: appending to those one
// character at a time costs a call and a capacity check for each.
using TextBuffer = QVarLengthArray<QChar, 256>;
using ByteBuffer = QVarLengthArray<char, 256>;

inline QString textOf(const TextBuffer& buffer) {
    return QString(buffer.constData(), buffer.size());
}

inline QByteArray bytesOf(const ByteBuffer& buffer) {
    return QByteArray(buffer.constData(), buffer.size());
}
