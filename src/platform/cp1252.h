#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page, complete and bijective: the five bytes the code page leaves unassigned map to
// U+0081, U+008D, U+008F, U+0090 and U+009D.
namespace cp1252 {

// The character of code 0..255; a null QChar for any other code.
QChar chr(int code);
// The code of a character, or -1 when the character is outside the code page.
int code(QChar ch);
bool contains(const QString& text);
// Bytes to text and back; characters outside the code page become '?' (check with contains() first).
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

} // namespace cp1252

// Removes blanks (U+0020) only, at both ends or one end.
QString trimBlanks(const QString& text);
QString trimLeftBlanks(const QString& text);
QString trimRightBlanks(const QString& text);
