#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page, complete and bijective: the five bytes the code page leaves unassigned map to
// U+0081, U+008D, U+008F, U+0090 and U+009D.
namespace cp1252 {

// Codes 0x80..0x9F, the only ones that differ from Latin-1.
QChar highChr(int code);
int highCode(char16_t u);

// The character of code 0..255; a null QChar for any other code. Inline for the Latin-1 part, since the cipher
// converts every character of every enciphered text it reads.
inline QChar chr(int code) {
    if (code < 0 || code > 255)
        return QChar();
    return code >= 0x80 && code <= 0x9F ? highChr(code) : QChar(char16_t(code));
}
// The code of a character, or -1 when the character is outside the code page.
inline int code(QChar ch) {
    const char16_t u = ch.unicode();
    return u < 0x80 || (u >= 0xA0 && u <= 0xFF) ? int(u) : highCode(u);
}
bool contains(const QString& text);
// Bytes to text and back; characters outside the code page become '?' (check with contains() first).
QString decode(const QByteArray& bytes);
QByteArray encode(const QString& text);

} // namespace cp1252

// Removes blanks (U+0020) only, at both ends or one end.
QString trimBlanks(const QString& text);
QString trimLeftBlanks(const QString& text);
QString trimRightBlanks(const QString& text);
