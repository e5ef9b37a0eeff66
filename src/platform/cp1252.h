#pragma once

#include <QByteArray>
#include <QString>

// The Windows-1252 code page, complete and bijective: the five bytes the code page leaves unassigned map to
// U+0081, U+008D, U+008F, U+0090 and U+009D.
namespace cp1252 {

// chr and code beyond the characters that equal their codes (0..0x7F, 0xA0..0xFF).
QChar chrOutsideLatin1(int code);
int codeOutsideLatin1(char16_t u);

// Inline: the cipher and the notification wire form take every character through these.
inline bool equalsItsCode(int n) {
    return (n >= 0 && n < 0x80) || (n >= 0xA0 && n <= 0xFF);
}

// The character of code 0..255; a null QChar for any other code.
inline QChar chr(int code) {
    return equalsItsCode(code) ? QChar(char16_t(code)) : chrOutsideLatin1(code);
}

// The code of a character, or -1 when the character is outside the code page.
inline int code(QChar ch) {
    return equalsItsCode(ch.unicode()) ? ch.unicode() : codeOutsideLatin1(ch.unicode());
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
