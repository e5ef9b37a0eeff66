#include "platform/cp1252.h"

#include <array>

namespace {

// Codes 0x80..0x9F; the rest of the page equals Latin-1.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// The code of every character up to the last one of the page, 0 for one outside it: every character reads
// in one step, as the cipher and the notification wire form read many.
constexpr char16_t kLastCharacter = 0x2122;
constexpr auto kCodeByCharacter = [] {
    std::array<quint8, kLastCharacter + 1> table{};
    for (int i = 0; i < int(kHigh.size()); ++i)
        table[kHigh[i]] = quint8(0x80 + i);
    return table;
}();

} // namespace

namespace cp1252 {

QChar chrOutsideLatin1(int code) {
    if (code >= 0x80 && code <= 0x9F)
        return QChar(kHigh[code - 0x80]);
    return QChar();
}

int codeOutsideLatin1(char16_t u) {
    return u <= kLastCharacter && kCodeByCharacter[u] != 0 ? kCodeByCharacter[u] : -1;
}

bool contains(const QString& text) {
    for (QChar c : text)
        if (code(c) < 0)
            return false;
    return true;
}

QString decode(const QByteArray& bytes) {
    QString out;
    out.reserve(bytes.size());
    for (char b : bytes)
        out.append(chr(static_cast<unsigned char>(b)));
    return out;
}

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (QChar c : text) {
        const int n = code(c);
        out.append(n < 0 ? '?' : char(n));
    }
    return out;
}

} // namespace cp1252

QString trimLeftBlanks(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == QLatin1Char(' '))
        ++start;
    return text.mid(start);
}

QString trimRightBlanks(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == QLatin1Char(' '))
        --end;
    return text.left(end);
}

QString trimBlanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == QLatin1Char(' '))
        ++start;
    while (end > start && text[end - 1] == QLatin1Char(' '))
        --end;
    // Nothing to take: the text itself, not a copy.
    return start == 0 && end == text.size() ? text : text.mid(start, end - start);
}
