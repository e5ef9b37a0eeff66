/*
 * Tests the text and number cipher and its key choice against expected forms built in the test
 * itself. olderForm and referenceForm build the expected stored forms character by character.
 * awkwardTexts and sampleTexts supply inputs covering each code range, and fullKeyList with
 * KeyListGuard places a 20-key list in gobjDBAdmin.strKeys for the value tests. The text tests
 * check exact forms, round trips, and that stored forms avoid codes 254, 255 and the double quote.
 * The rest cover key characters, key slots, number ciphering and value kinds.
 */
#include "db/cipher.h"
#include "platform/cp1252.h"
#include "session/classDBAdmin.h"

#include <gtest/gtest.h>

namespace {

// Twelve characters, the length the default key and each slot of the key list also have.
const QString kKey = QStringLiteral("Kp8vNJQ5417d");

// The older clients' form, straight from its definition: one character of code (c XOR k) + 35 per character.
// nullopt when some character has no such form (outside the page, or a code above 253).
std::optional<QString> olderForm(const QString& text, const QString& key, qint32 id) {
    // The key turns left once per field number modulo 12, so field 1 starts at the key's second
    // character. A negative id does not turn the key at all.
    QString rotated = key;
    for (qint32 n = 0; n < id % 12; ++n)
        rotated = rotated.mid(1) + rotated.left(1);
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int c = cp1252::code(text[i]);
        // i % 12 relies on a key of 12 QChar units, which every key in the round-trip test has.
        const int k = cp1252::code(rotated[i % 12]);
        const int s = (c ^ (k < 0 ? '?' : k)) + 35; // a key character outside the page reads as '?'

        // A character outside the page, or a sum above 253, has no older form. The round-trip test
        // then requires the stored form to leave the page.
        if (c < 0 || s > 253)
            return std::nullopt;
        out += cp1252::chr(s);
    }
    return out;
}

// Every stored form from its definition, one character at a time: s = (c XOR k) + 35 as the page's character
// when s <= 253, as U+0100 + (s - 254) above; a character outside the page as U+0125 and its code point's three
// bytes, high byte first, each at the next key position.
QString referenceForm(const QString& text, const QString& key, qint32 id) {
    // An empty key gives a null string, matching what the cipher itself returns for an empty key.
    if (key.isEmpty())
        return QString();
    // A zero or negative field number leaves the key unturned, and a positive one turns it by id
    // modulo the key's length. For example, field 1000 under the 23-character key starts at
    // position 11.
    const qsizetype shift = id > 0 ? id % key.size() : 0;
    // position counts stored characters rather than text characters, so each of the three bytes
    // after a mark takes the next key character.
    qsizetype position = 0;
    const auto storedChar = [&](int code) {
        const int k = cp1252::code(key[(shift + position++) % key.size()]);
        const int s = (code ^ (k < 0 ? '?' : k)) + 35;
        // The largest sum, 255 + 35 = 290, maps to U+0124, so these characters never collide with
        // the U+0125 mark. A sum of 261 maps to U+0107.
        return s <= 253 ? cp1252::chr(s) : QChar(char16_t(0x0100 + s - 254));
    };
    // A literal empty string rather than a null one, so an empty text enciphers to an empty,
    // non-null result, as the isNull check requires.
    QString out = QStringLiteral("");
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (cp1252::code(text[i]) >= 0) {
            out += storedChar(cp1252::code(text[i]));
            continue;
        }
        char32_t p = text[i].unicode();
        // A valid pair is read as one code point. A lone surrogate is enciphered as its own 16-bit
        // value.
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            p = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        out += QChar(0x0125);
        // Code points up to U+10FFFF fit in these three bytes.
        out += storedChar(int(p >> 16));
        out += storedChar(int((p >> 8) & 0xFF));
        out += storedChar(int(p & 0xFF));
    }
    return out;
}

// Texts that test every branch of the cipher.
QStringList awkwardTexts() {
    // page holds all 256 codes of the page, in order.
    QString page;
    for (int c = 0; c <= 255; ++c)
        page += cp1252::chr(c);
    QString outside;
    // Code points next to the U+0125 mark, at the surrogate bounds and beyond 16 bits, all of them
    // outside the page.
    for (char32_t p : {0x0100u, 0x0124u, 0x0125u, 0x0126u, 0x20ADu, 0xD7FFu, 0xE000u, 0xFFFDu, 0xFFFFu, 0x10000u,
                       0x1F600u, 0x10FFFFu})
        outside += QString::fromUcs4(&p, 1);
    QString mixedLong;
    // 400 pieces, each of seven page characters and two outside characters, shifted each round so
    // the mix meets every key position. Some pieces cut a surrogate pair, leaving a lone half.
    for (int n = 0; n < 400; ++n)
        mixedLong += page.mid(n % 256, 7) + outside.mid(n % outside.size(), 2);
    return {QString(),
            QStringLiteral(""),
            QStringLiteral(" "),
            QStringLiteral("     "),
            QStringLiteral(" leading and trailing "),
            page,
            QString(page).replace(0, 128, QString()), // only codes 128..255, most above 253 under some key
            QString(40, QChar(0xFF)) + QString(40, QChar(0xFE)),
            outside,
            QString(1, QChar(0xDC00)) + QStringLiteral("x") + QChar(0xD800), // lone surrogates
            QStringLiteral("€‚ƒ™"),
            QString(5000, QLatin1Char('a')),
            mixedLong};
}

// Twenty keys of 12 characters each, key k being 12 copies of '@' + k, so 240 characters in all.
QString fullKeyList() {
    QString keys;
    for (int k = 1; k <= 20; ++k)
        keys += QString(12, QChar(u'@' + k));
    return keys;
}

class KeyListGuard {
public:
    // Sets strKeys for the scope and restores the previous list on destruction, so a failed
    // assertion does not leave the settings changed.
    explicit KeyListGuard(const QString& keys) : m_saved(gobjDBAdmin.strKeys) { gobjDBAdmin.strKeys = keys; }
    ~KeyListGuard() { gobjDBAdmin.strKeys = m_saved; }

private:
    QString m_saved;
};

const QStringList& sampleTexts() {
    static const QStringList texts = {
        QString(),
        QStringLiteral("Hello, World 123"),
        QStringLiteral("naïve crêpe Ærøskøbing"),
        QStringLiteral("© ® ° ± µ ¶ ÿ þ € ‰"),
        QStringLiteral("\"quoted\" and 'apostrophes' O'Neil"),
        QStringLiteral("中文 日本語 한국어"),
        QStringLiteral("emoji 😀 👍🏽 end"),
        QStringLiteral("   "),
        QStringLiteral("tab\tnew\nline\r\x01"),
        QStringLiteral("Ā ĥ \u0125\u0100 \uE000 ÿ"),
        QString(1, QChar(0xD800)) + QStringLiteral("lone") + QChar(0xDC00),
        QStringLiteral("a much longer text that runs well past twelve characters of key °°°°°°°°°°°°°°"),
    };
    return texts;
}

} // namespace

TEST(Cipher, DefaultKeyIsTheBuildSetting) {
    EXPECT_EQ(defaultCipherKey().size(), 12);
}

TEST(Cipher, StoredFormsWorkedByHand) {
    // K=75 p=112 8=56: 'A'(65)^75=10 -> 45 '-'; 'H'(72)^75=3 -> 38 '&'; 'i'(105)^112=25 -> 60 '<'.
    EXPECT_EQ(encipherText(QStringLiteral("A"), kKey, 0), QStringLiteral("-"));
    EXPECT_EQ(encipherText(QStringLiteral("Hi"), kKey, 0), QStringLiteral("&<"));
    // Field 1 rotates the key to "p8vNJQ5417dK": 65^112=49 -> 84 'T'; field 13 is the same rotation.
    EXPECT_EQ(encipherText(QStringLiteral("A"), kKey, 1), QStringLiteral("T"));
    EXPECT_EQ(encipherText(QStringLiteral("A"), kKey, 13), QStringLiteral("T"));
    // 'O'(79)^75=4 -> 39: the cipher can produce an apostrophe.
    EXPECT_EQ(encipherText(QStringLiteral("O"), kKey, 0), QStringLiteral("'"));
    // The 13th character uses the first key character again.
    EXPECT_EQ(encipherText(QString(13, QLatin1Char('A')), kKey, 0).at(12), QLatin1Char('-'));
    // '©'(169)^112=217 -> 252 'ü' under field 1; under field 0 169^75=226 -> 261, stored as U+0100+7.
    EXPECT_EQ(encipherText(QStringLiteral("©"), kKey, 1), QStringLiteral("ü"));
    EXPECT_EQ(encipherText(QStringLiteral("©"), kKey, 0), QString(QChar(0x0107)));
    // U+1F600: mark, then bytes 01 F6 00 under K, p, 8: 74 -> 'm', 134 -> 169 '©', 56 -> '['.
    EXPECT_EQ(encipherText(QStringLiteral("😀"), kKey, 0), QStringLiteral("\u0125m©["));
    // U+4E2D: bytes 00 4E 2D: 75 -> 'n', 62 -> 'a', 21 -> '8'.
    EXPECT_EQ(encipherText(QStringLiteral("中"), kKey, 0), QStringLiteral("\u0125na8"));
}

TEST(Cipher, TextsRoundTripAndKeepTheOlderFormWhereOneExists) {
    // Three 12-unit keys: one in ASCII, one of page characters above 127, and one with characters
    // outside the page, including a surrogate pair.
    const QStringList keys = {kKey, QStringLiteral("ÿ€©Ÿ~}|{zyx\u0080"), QStringLiteral("ĀĂ中😀xyzabcd")};
    for (const QString& key : keys) {
        for (qint32 id : {0, 1, 5, 11, 12, 17, 1000}) {
            for (const QString& text : sampleTexts()) {
                const QString stored = encipherText(text, key, id);
                EXPECT_EQ(decipherText(stored, key, id), text) << qPrintable(text) << " field " << id;
                const auto older = olderForm(text, key, id);
                if (older)
                    EXPECT_EQ(stored, *older) << qPrintable(text);
                else
                    EXPECT_FALSE(cp1252::contains(stored)) << qPrintable(text);
                // s is at least 35, above the double quote's code 34, and sums above 253 leave the
                // page. So none of these three characters can appear.
                EXPECT_FALSE(stored.contains(QChar(0xFE)) || stored.contains(QChar(0xFF)) ||
                             stored.contains(QLatin1Char('"')));
            }
        }
    }
}

TEST(Cipher, StoredFormsMatchTheirDefinitionForAwkwardTexts) {
    // Adds a one-character key, under which every character uses the same key character, and a
    // 23-character key, under which the turn is the id modulo 23.
    const QStringList keys = {kKey, QStringLiteral("ÿþý€©Ÿ~}|{zy"), QStringLiteral("ĀĂ中😀xyzabcd"), QStringLiteral("Q"),
                              QStringLiteral("a longer key of 23 char")};
    for (const QString& key : keys) {
        // -5 checks that a negative field number leaves the key unturned.
        for (qint32 id : {-5, 0, 1, 11, 12, 13, 1000}) {
            for (const QString& text : awkwardTexts()) {
                const QString stored = encipherText(text, key, id);
                ASSERT_EQ(stored, referenceForm(text, key, id)) << qPrintable(key) << " field " << id;
                EXPECT_FALSE(stored.isNull());
                EXPECT_EQ(decipherText(stored, key, id), text) << qPrintable(key) << " field " << id;
            }
        }
    }
    // An empty key gives a null result in both directions.
    EXPECT_TRUE(encipherText(QStringLiteral("x"), QString(), 0).isNull());
    EXPECT_TRUE(decipherText(QStringLiteral("x"), QString(), 0).isNull());
}

TEST(Cipher, EveryCharacterOfThePageRoundTripsAtEveryKeyPosition) {
    QString all;
    for (int c = 0; c <= 255; ++c)
        all += cp1252::chr(c);
    for (int shift = 0; shift < 12; ++shift) {
        // Rotating the text by shift places each character at each of the 12 key positions.
        const QString text = all.mid(shift) + all.left(shift);
        EXPECT_EQ(decipherText(encipherText(text, kKey, 3), kKey, 3), text);
    }
}

TEST(Cipher, AsciiUnderAsciiKeyStaysBetween35And162) {
    QString ascii;
    for (int c = 0; c < 128; ++c)
        ascii += QChar(c);
    // Both operands are below 128, so c XOR k is 0..127 and the stored code is 35..162.
    const QString stored = encipherText(ascii, kKey, 7);
    for (QChar ch : stored) {
        EXPECT_GE(cp1252::code(ch), 35);
        EXPECT_LE(cp1252::code(ch), 162);
    }
}

TEST(Cipher, StoredFormsWithoutPlainFormDecipherToEmpty) {
    EXPECT_EQ(decipherText(QStringLiteral("-!"), kKey, 0), QString()); // code 33 < 35
    // A leading double quote is code 34, also below 35.
    EXPECT_EQ(decipherText(QStringLiteral("\"-"), kKey, 0), QString());
    EXPECT_EQ(decipherText(QStringLiteral("-\u0125m"), kKey, 0), QString()); // mark without its three bytes
    EXPECT_EQ(decipherText(QStringLiteral("\u0125\u0124\u0124\u0124"), kKey, 0), QString()); // beyond U+10FFFF
    EXPECT_EQ(decipherText(QStringLiteral("\u4E2D"), kKey, 0), QString());                   // not a stored code
    EXPECT_EQ(encipherText(QString(), kKey, 0), QString());
    EXPECT_EQ(decipherText(QString(), kKey, 0), QString());
}

TEST(Cipher, OlderStoredFormsReadAsBefore) {
    // A stored 254 (the apostrophe's substitute, when quotes are not exchanged) reads as code 254.
    const int k = cp1252::code(kKey[0]);
    // (254 - 35) ^ k undoes the older step, with k the first key character because field 0 leaves
    // the key unturned.
    EXPECT_EQ(decipherText(QString(QChar(0xFE)), kKey, 0), cp1252::chr((254 - 35) ^ k));
    EXPECT_EQ(decipherText(QString(QChar(0xFF)), kKey, 0), cp1252::chr((255 - 35) ^ k));
}

TEST(Cipher, KeyCharRunsThroughTheKeyCyclically) {
    // Positions count from 1, so 12 is the last character and 13 wraps to the first.
    EXPECT_EQ(getKeyChar(kKey, 1), QStringLiteral("K"));
    EXPECT_EQ(getKeyChar(kKey, 12), QStringLiteral("d"));
    EXPECT_EQ(getKeyChar(kKey, 13), QStringLiteral("K"));
    // Position 0 wraps to the last character. A negative position, or an empty key, gives an empty
    // string.
    EXPECT_EQ(getKeyChar(kKey, 0), QStringLiteral("d"));
    EXPECT_EQ(getKeyChar(kKey, -1), QString());
    EXPECT_EQ(getKeyChar(QString(), 1), QString());
}

TEST(Cipher, KeySelection) {
    const QString keys = fullKeyList();
    // Selector n picks the nth 12-character key, and selectors above 20 wrap: 21 picks key 1 and
    // 40 picks key 20.
    EXPECT_EQ(selectCipherKey(keys, 1), keys.mid(0, 12));
    EXPECT_EQ(selectCipherKey(keys, 21), keys.mid(0, 12));
    EXPECT_EQ(selectCipherKey(keys, 2), keys.mid(12, 12));
    EXPECT_EQ(selectCipherKey(keys, 20), keys.mid(228, 12));
    EXPECT_EQ(selectCipherKey(keys, 40), keys.mid(228, 12));
    EXPECT_EQ(selectCipherKey(keys + QStringLiteral("ignored"), 2), keys.mid(12, 12));
    // A zero or negative selector falls back to the default key.
    for (qint32 selector : {0, -1, -20})
        EXPECT_EQ(selectCipherKey(keys, selector), defaultCipherKey());
    // A list one character short of 240 is not used at all, so even selector 1 gets the default
    // key. Characters beyond 240 are simply ignored.
    for (qint32 selector : {0, 1, 7})
        EXPECT_EQ(selectCipherKey(keys.left(239), selector), defaultCipherKey());
    EXPECT_EQ(selectCipherKey(QString(), 7), defaultCipherKey());
}

TEST(Cipher, SelectorsOfOneSlotSelectOneKey) {
    const QString keys = fullKeyList();
    const struct {
        QString keys;
        qint32 selector;
        qint32 slot;
    } cases[] = {
        {keys, 1, 1}, {keys, 21, 1}, {keys, 2, 2},           {keys, 20, 20},    {keys, 40, 20},
        {keys, 0, 0}, {keys, -1, 0}, {keys.left(239), 7, 0}, {QString(), 7, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(cipherKeySlot(c.keys, c.selector), c.slot) << c.selector;
        EXPECT_EQ(selectCipherKey(c.keys, c.selector),
                  c.slot == 0 ? defaultCipherKey() : keys.mid(12 * (c.slot - 1), 12));
    }
    // Slot 0 holds the default key, and slots 1 to 20 hold the keys of the list.
    EXPECT_EQ(kCipherKeySlots, 21);
}

TEST(Cipher, ValuesUseTheKeyListOfTheSettings) {
    const Variant text(QStringLiteral("secret"));
    {
        KeyListGuard empty{QString()};
        // With no key list, every selector uses the default key.
        const Variant byDefault = encryptValue(text, true, 0, 5);
        EXPECT_EQ(encryptValue(text, true, 1, 5), byDefault);
        EXPECT_EQ(encryptValue(text, true, 7, 5), byDefault);
        EXPECT_EQ(byDefault.text(), encipherText(text.text(), defaultCipherKey(), 5));
    }
    KeyListGuard full{fullKeyList()};
    const Variant underKey2 = encryptValue(text, true, 2, 5);
    EXPECT_EQ(underKey2.text(), encipherText(text.text(), fullKeyList().mid(12, 12), 5));
    // Selector 22 wraps to slot 2, the key the value was stored under. Selector 3 picks a
    // different key.
    EXPECT_EQ(decryptValue(underKey2, true, 22, 5), text);
    EXPECT_NE(decryptValue(underKey2, true, 3, 5), text);
}

TEST(Cipher, NumbersChangeOnlyInTheLowByte) {
    for (qint32 n :
         {0, 1, -1, 255, 256, 32767, -32768, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()}) {
        for (qint32 id : {0, 1, 6}) {
            const qint32 stored = encipherNumber(n, kKey, id);
            EXPECT_EQ(decipherNumber(stored, kKey, id), n);
            // Only the low byte is XORed with one key character, so the upper 24 bits of the
            // stored number equal those of n.
            EXPECT_EQ(stored & ~0xFF, n & ~0xFF);
        }
    }
    EXPECT_EQ(encipherNumber(0, kKey, 0), 75);  // 'K'
    EXPECT_EQ(encipherNumber(0, kKey, 1), 112); // 'p'
    EXPECT_EQ(encipherNumber(-1, kKey, 0), -1 ^ 75);
    EXPECT_EQ(encipherNumber(5, QString(), 0), -1);
}

TEST(Cipher, ValueKindsAndTheCipherFlag) {
    const Variant small = Variant::fromInt16(300);
    const Variant stored = encryptValue(small, true, 0, 1);
    // A 16-bit integer is stored as a 32-bit one and reads back as Int32, not Int16.
    EXPECT_EQ(stored.kind(), Variant::Int32);
    EXPECT_EQ(stored.integer(), encipherNumber(300, defaultCipherKey(), 1));
    EXPECT_EQ(decryptValue(stored, true, 0, 1), Variant::fromInt32(300));
    // With the cipher flag off, the value passes through unchanged.
    EXPECT_EQ(encryptValue(small, false, 0, 1), small);
    // Booleans, doubles and nulls come back unchanged even with the flag on.
    for (const Variant& other : {Variant::fromBool(true), Variant::fromDouble(2.5), Variant::null(), Variant()})
        EXPECT_EQ(encryptValue(other, true, 0, 1), other);
}

TEST(Cipher, FieldNumbersTwelveApartShareAStoredForm) {
    const QString text = QStringLiteral("Same value");
    // Fields 5 and 17 both turn the key by 5 places, which matches enciphering with field 0 under
    // the key already turned five places.
    EXPECT_EQ(encipherText(text, kKey, 5), encipherText(text, kKey, 17));
    EXPECT_NE(encipherText(text, kKey, 5), encipherText(text, kKey, 6));
    EXPECT_EQ(encipherText(text, kKey, 5), encipherText(text, QStringLiteral("JQ5417dKp8vN"), 0));
}
