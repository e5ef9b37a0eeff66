#pragma once

#include <QUtf8StringView>

struct sqlite3;

// Stored texts are longer than typed ones where the value coder escapes a character, yet a column's width
// (a check "length(col) <= n") is a number of typed characters. Two escapes exist:
//  - U+E000 makes the character after it stand for itself: the pair is one typed character;
//  - U+0125 opens a character outside the Windows-1252 page in an enciphered text: it and the three characters
//    after it are one typed character. A plain text never holds it bare.
namespace typedlength {

inline constexpr char16_t kOwnCharMark = 0xE000;
inline constexpr char16_t kCodePointMark = 0x0125;

// The number of typed characters (code points) behind a stored text, up to its first NUL as the engine's own
// length() counts.
qint64 ofStored(QUtf8StringView stored);

// Makes length() on the connection count typed characters in texts (other values as the engine does), so that
// the width checks of every file, older ones included, hold typed widths. False when it could not.
bool install(sqlite3* handle);

} // namespace typedlength
