#include "db/cipher.h"

#include "platform/cp1252.h"
#include "platform/typedlength.h"
#include "session/classDBAdmin.h"
#include "util/textutil.h"

#include <QVarLengthArray>
#include <algorithm>
#include <array>

#ifndef BREVANTIX_CIPHER_KEY
#error "BREVANTIX_CIPHER_KEY is set by the build"
#endif

// Stored forms. Each plain character c of the Windows-1252 page takes one position i and the code
// s = (c XOR k(i)) + 35, 35..290, where k(i) is the code of the key character for that position:
//   s <= 253         the Windows-1252 character s (the only form older clients know)
//   254 <= s <= 290  U+0100 + (s - 254), since 254 and 255 would clash with the quote substitutes
// A character outside the page (code point p, or a lone surrogate's own value) is U+0125 followed by the three
// bytes of p, high byte first, each enciphered like a character at the next position.
// A text that needs neither extension keeps exactly the older stored form; every extended form holds a
// character outside the page, which no older stored form does, so one decoder reads both.
namespace {

constexpr int kOffset = 35;
constexpr int kFirstHighCode = 254;
constexpr int kLastHighCode = 290;
constexpr char16_t kHighCodesBase = 0x0100; // stands for code 254
constexpr char16_t kCodePointMark = typedlength::kCodePointMark;
constexpr char32_t kLastCodePoint = 0x10FFFF;

constexpr int kKeyLength = 12;
constexpr int kKeyCount = kCipherListKeys;

// A key character outside the page counts as '?', as the conversion to the page would read it.
int keyCode(QChar ch) {
    const int n = cp1252::code(ch);
    return n < 0 ? '?' : n;
}

// The codes of the key rotated left by lngID, as rotateLeft turns it, read in place: a list deciphers
// thousands of values in one go, so this allocates nothing for the usual key lengths.
using KeyCodes = QVarLengthArray<int, 32>;

KeyCodes keyCodes(QStringView strKey, qint32 lngID) {
    const qsizetype size = strKey.size();
    const qsizetype shift = size == 0 || lngID <= 0 ? 0 : lngID % size;
    KeyCodes codes(size);
    for (qsizetype i = 0; i < size; ++i)
        codes[i] = keyCode(strKey[i]);
    std::rotate(codes.begin(), codes.begin() + shift, codes.end());
    return codes;
}

class Positions {
public:
    explicit Positions(const KeyCodes& codes) : m_codes(codes) {}
    int nextKey() {
        const int key = m_codes[m_next];
        m_next = m_next + 1 == m_codes.size() ? 0 : m_next + 1;
        return key;
    }

private:
    const KeyCodes& m_codes;
    qsizetype m_next = 0;
};

// The stored character of every code s = (c XOR k) + 35, and the code behind every stored character below
// the code point mark (-1 for none); the characters of the page above it are looked up.
struct StoredAlphabet {
    std::array<QChar, kLastHighCode + 1> chars;
    std::array<qint16, kCodePointMark> codes;
};

const StoredAlphabet& storedAlphabet() {
    static const StoredAlphabet alphabet = [] {
        StoredAlphabet a;
        a.codes.fill(-1);
        // Every character of the page reads as its code, 254 and 255 too, as older forms may hold them.
        for (int c = 0; c <= 0xFF; ++c)
            if (cp1252::chr(c).unicode() < kCodePointMark)
                a.codes[cp1252::chr(c).unicode()] = qint16(c);
        for (int s = 0; s <= kLastHighCode; ++s) {
            a.chars[s] = s < kFirstHighCode ? cp1252::chr(s) : QChar(char16_t(kHighCodesBase + s - kFirstHighCode));
            if (s >= kFirstHighCode)
                a.codes[a.chars[s].unicode()] = qint16(s);
        }
        return a;
    }();
    return alphabet;
}

// The plain code behind one stored character, or -1 when it has none.
inline int readCode(const StoredAlphabet& alphabet, QChar stored, Positions& positions) {
    const char16_t u = stored.unicode();
    const int s = u < kCodePointMark ? alphabet.codes[u] : cp1252::code(stored);
    if (s < kOffset)
        return -1;
    return (s - kOffset) ^ positions.nextKey();
}

QChar* putCodePoint(QChar* out, char32_t p) {
    if (p < 0x10000) {
        *out++ = QChar(char16_t(p));
    } else {
        *out++ = QChar(QChar::highSurrogate(p));
        *out++ = QChar(QChar::lowSurrogate(p));
    }
    return out;
}

const QString& builtInKey() {
    static const QString key = QStringLiteral(BREVANTIX_CIPHER_KEY);
    return key;
}

// The key as selectCipherKey gives it, seen in place in the key list.
QStringView selectedKey(const QString& strKeys, qint32 lngEncryptCode) {
    const qint32 k = cipherKeySlot(strKeys, lngEncryptCode);
    if (k == 0)
        return builtInKey();
    return QStringView(strKeys).mid(kKeyLength * (k - 1), kKeyLength);
}

} // namespace

QString defaultCipherKey() {
    return builtInKey();
}

bool keyListGivesKeys(const QString& strKeys) {
    return strKeys.size() >= kKeyLength * kKeyCount;
}

qint32 cipherKeySlot(const QString& strKeys, qint32 lngEncryptCode) {
    if (!keyListGivesKeys(strKeys) || lngEncryptCode < 1)
        return 0;
    return lngEncryptCode % kKeyCount == 0 ? kKeyCount : lngEncryptCode % kKeyCount;
}

QString selectCipherKey(const QString& strKeys, qint32 lngEncryptCode) {
    return selectedKey(strKeys, lngEncryptCode).toString();
}

QString getKeyChar(const QString& strKey, qint32 lngPos) {
    if (strKey.isEmpty())
        return QString();
    const qsizetype j = lngPos % strKey.size();
    if (j < 0)
        return QString();
    return strKey.mid(j == 0 ? strKey.size() - 1 : j - 1, 1);
}

QString encipherText(const QString& strText, QStringView strKey, qint32 lngID) {
    const KeyCodes codes = keyCodes(strKey, lngID);
    if (codes.isEmpty())
        return QString();
    const StoredAlphabet& alphabet = storedAlphabet();
    Positions positions(codes);
    const auto stored = [&](int code) { return alphabet.chars[(code ^ positions.nextKey()) + kOffset]; };
    // One stored character for each character of the page; four for any other, made room for as they come.
    QString out(strText.size(), Qt::Uninitialized);
    QChar* next = out.data();
    for (qsizetype i = 0; i < strText.size(); ++i) {
        const int c = cp1252::code(strText[i]);
        if (c >= 0) {
            *next++ = stored(c);
            continue;
        }
        char32_t p = strText[i].unicode();
        if (strText[i].isHighSurrogate() && i + 1 < strText.size() && strText[i + 1].isLowSurrogate()) {
            p = QChar::surrogateToUcs4(strText[i], strText[i + 1]);
            ++i;
        }
        const qsizetype written = next - out.constData();
        out.resize(out.size() + 3);
        next = out.data() + written;
        *next++ = QChar(kCodePointMark);
        for (int shift : {16, 8, 0})
            *next++ = stored(int((p >> shift) & 0xFF));
    }
    out.truncate(next - out.constData());
    return out;
}

QString decipherText(const QString& strText, QStringView strKey, qint32 lngID) {
    const KeyCodes codes = keyCodes(strKey, lngID);
    if (codes.isEmpty())
        return QString();
    const StoredAlphabet& alphabet = storedAlphabet();
    Positions positions(codes);
    // Every stored character gives at most one plain one, and a code point's four at most two.
    QString out(strText.size(), Qt::Uninitialized);
    QChar* next = out.data();
    for (qsizetype i = 0; i < strText.size(); ++i) {
        if (strText[i] != QChar(kCodePointMark)) {
            const int c = readCode(alphabet, strText[i], positions);
            if (c < 0)
                return QString();
            *next++ = cp1252::chr(c);
            continue;
        }
        if (i + 3 >= strText.size())
            return QString();
        char32_t p = 0;
        for (int n = 0; n < 3; ++n) {
            const int b = readCode(alphabet, strText[++i], positions);
            if (b < 0)
                return QString();
            p = (p << 8) | char32_t(b);
        }
        if (p > kLastCodePoint)
            return QString();
        next = putCodePoint(next, p);
    }
    out.truncate(next - out.constData());
    return out;
}

qint32 encipherNumber(qint32 lngValue, const QString& strKey, qint32 lngID) {
    const QString rotated = rotateLeft(strKey, lngID);
    if (rotated.isEmpty())
        return -1;
    return lngValue ^ keyCode(rotated[0]);
}

qint32 decipherNumber(qint32 lngValue, const QString& strKey, qint32 lngID) {
    return encipherNumber(lngValue, strKey, lngID);
}

namespace {

Variant applyCipher(const Variant& vntValue, bool bolEncrypted, qint32 lngEncryptCode, qint32 lngID, bool encipher) {
    if (!bolEncrypted)
        return vntValue;
    if (vntValue.isInteger()) {
        const qint32 n = qint32(vntValue.integer());
        const QString numberKey = selectCipherKey(gobjDBAdmin.strKeys, lngEncryptCode);
        return Variant::fromInt32(encipher ? encipherNumber(n, numberKey, lngID) : decipherNumber(n, numberKey, lngID));
    }
    if (vntValue.isText())
        return Variant(encipher ? encryptText(vntValue.text(), lngEncryptCode, lngID)
                                : decryptText(vntValue.text(), lngEncryptCode, lngID));
    return vntValue;
}

} // namespace

QString encryptText(const QString& strText, qint32 lngEncryptCode, qint32 lngID) {
    return encipherText(strText, selectedKey(gobjDBAdmin.strKeys, lngEncryptCode), lngID);
}

QString decryptText(const QString& strText, qint32 lngEncryptCode, qint32 lngID) {
    return decipherText(strText, selectedKey(gobjDBAdmin.strKeys, lngEncryptCode), lngID);
}

Variant encryptValue(const Variant& vntValue, bool bolEncrypted, qint32 lngEncryptCode, qint32 lngID) {
    return applyCipher(vntValue, bolEncrypted, lngEncryptCode, lngID, true);
}

Variant decryptValue(const Variant& vntValue, bool bolEncrypted, qint32 lngEncryptCode, qint32 lngID) {
    return applyCipher(vntValue, bolEncrypted, lngEncryptCode, lngID, false);
}
