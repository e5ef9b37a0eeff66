/*
 * Converts coded notification text to and from bytes. A character of the Windows-1252 page becomes
 * its own byte. U+0100..U+01FF becomes the escape byte 0x01 followed by the low byte. toBytes
 * refuses any other character, and fromBytes reverses the mapping.
 */
#include "net/wireform.h"

#include "platform/cp1252.h"
#include "platform/textbuffer.h"

namespace {

constexpr char kEscape = 0x01;
constexpr char16_t kExtendedBase = 0x0100;
constexpr char16_t kExtendedLast = 0x01FF;

} // namespace

namespace wireform {

std::optional<QByteArray> toBytes(const QString& coded) {
    ByteBuffer out;
    out.reserve(coded.size());
    for (QChar ch : coded) {
        const int code = cp1252::code(ch);
        // A character whose page code equals the escape is never written as a plain byte, since a
        // reader would take it for an escape.
        if (code >= 0 && code != kEscape) {
            out.append(char(code));
        } else if (ch.unicode() >= kExtendedBase && ch.unicode() <= kExtendedLast) {
            out.append(kEscape);
            // Example: U+0141 goes out as 0x01 0x41.
            out.append(char(ch.unicode() - kExtendedBase));
        } else {
            return std::nullopt;
        }
    }
    return bytesOf(out);
}

std::optional<QString> fromBytes(const QByteArray& bytes) {
    TextBuffer out;
    out.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (bytes[i] != kEscape) {
            out.append(cp1252::chr(quint8(bytes[i])));
            continue;
        }
        // The escape needs a following byte, so an escape byte at the very end gives nothing.
        if (++i == bytes.size())
            return std::nullopt;
        out.append(QChar(char16_t(kExtendedBase + quint8(bytes[i]))));
    }
    return textOf(out);
}

} // namespace wireform
