#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

// The bytes of a coded notification text on the wire. Each character of the Windows-1252 page is its own code,
// so a text the cipher keeps inside the page goes out exactly as the older clients sent it. The cipher's
// extended characters U+0100..U+01FF go out as byte 0x01 and the low byte; a coded text never holds code 1
// (the cipher writes codes 35 and up), so the escape is unambiguous.
namespace wireform {

// Nothing for a text holding a character that has no wire form.
std::optional<QByteArray> toBytes(const QString& coded);
// Nothing for an escape byte at the very end.
std::optional<QString> fromBytes(const QByteArray& bytes);

} // namespace wireform
