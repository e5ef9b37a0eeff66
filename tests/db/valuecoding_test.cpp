/*
 * Tests encodeForDB and decodeFromDB without a field number, where the caller's flag and key
 * selector alone decide ciphering. Texts are trimmed. When gbolSwapQuotes is set, the double quote
 * and the apostrophe are stored as the substitutes kQuoteStored and kApostropheStored, and the
 * first test checks that enciphered texts hold neither. Enciphered numbers come back as Int32 and
 * other kinds pass unchanged. Missing values give fallbacks, and field numbers outside the
 * registry give the empty value. SettingsGuard puts back the key list, the debug flag and the
 * quote flag that tests change.
 */
#include "db/cipher.h"
#include "db/valuecoding.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/cp1252.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "support/dictionaryfixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The character stored in place of a double quote when quotes are exchanged; kApostropheStored
// does the same for the apostrophe.
const QChar kQuoteStored(char16_t(0x00FF));
const QChar kApostropheStored(char16_t(0x00FE));
// Names the fourth argument of encodeForDB and decodeFromDB, the cipher flag, at each call.
const bool kEnciphered = true;

// Includes the substitutes þ and ÿ typed as themselves, a private-use character, characters
// outside Latin-1, inner blanks with a tab, and the null string.
const QStringList& roundTripTexts() {
    static const QStringList texts = {
        QStringLiteral("Plain ASCII 123"),
        QStringLiteral("naïve"),
        QStringLiteral("crêpe"),
        QStringLiteral("©"),
        QStringLiteral("Ærøskøbing € ‰ ° µ"),
        QStringLiteral("say \"hi\""),
        QStringLiteral("O'Neil's"),
        QStringLiteral("中文 日本語"),
        QStringLiteral("😀 👍🏽"),
        QStringLiteral("own þ and ÿ"),
        QStringLiteral("\uE000 mark \uE000\uE000"),
        QStringLiteral("Ā \u0125 \u0100"),
        QStringLiteral("inner  blanks\tand tab"),
        QString(),
    };
    return texts;
}

class SettingsGuard {
public:
    // Captures the three global settings on construction, so the destructor can put them back
    // however the test ends.
    SettingsGuard() : m_keys(gobjDBAdmin.strKeys), m_debug(gobjMyPreferences.mbEnableDebug), m_swap(gbolSwapQuotes) {}
    ~SettingsGuard() {
        gobjDBAdmin.strKeys = m_keys;
        gobjMyPreferences.mbEnableDebug = m_debug;
        gbolSwapQuotes = m_swap;
    }

private:
    QString m_keys;
    bool m_debug;
    bool m_swap;
};

// Twenty keys of twelve equal letters each, from 'b' for k = 1 to 'u' for k = 20.
QString letterKeyList() {
    QString keys;
    for (int k = 1; k <= 20; ++k)
        keys += QString(12, QChar(u'a' + k));
    return keys;
}

} // namespace

TEST(ValueCoding, TextsRoundTripWithAndWithoutCipher) {
    SettingsGuard guard;
    gobjDBAdmin.strKeys = letterKeyList();
    for (const QString& text : roundTripTexts()) {
        // Each text is also typed with two blanks at both ends, which encoding must drop; inner
        // blanks and the tab stay.
        for (const QString& around : {QString(), QStringLiteral("  ")}) {
            const Variant typed(around + text + around);
            const Variant plain = encodeForDB(typed);
            EXPECT_EQ(decodeFromDB(plain), Variant(text)) << qPrintable(text);
            // Selectors 0, 21 and -4 lie outside 1 to 20 of the key list, yet they must still
            // round trip.
            for (qint32 selector : {0, 1, 2, 21, -4}) {
                const Variant stored = encodeForDB(typed, std::nullopt, std::nullopt, kEnciphered, selector);
                EXPECT_EQ(stored.kind(), Variant::Text);
                // The stored form may not contain a double quote or an apostrophe, even where
                // ciphering produces one.
                EXPECT_FALSE(stored.text().contains(QLatin1Char('"')) || stored.text().contains(QLatin1Char('\'')));
                EXPECT_EQ(decodeFromDB(stored, std::nullopt, std::nullopt, kEnciphered, selector), Variant(text))
                    << qPrintable(text) << " selector " << selector;
            }
        }
    }
}

TEST(ValueCoding, QuotesAreExchangedInTheStoredForm) {
    // Trimming comes before the exchange: the blanks go and the apostrophe becomes
    // kApostropheStored.
    EXPECT_EQ(encodeForDB(Variant("  O'Neil ")).text(), QStringLiteral("O") + kApostropheStored + "Neil");
    EXPECT_EQ(encodeForDB(Variant("say \"hi\"")).text(), QStringLiteral("say ") + kQuoteStored + "hi" + kQuoteStored);
    // Stored forms of older clients read as before.
    EXPECT_EQ(decodeFromDB(Variant(QStringLiteral("O") + kApostropheStored + "Neil")), Variant("O'Neil"));
    EXPECT_EQ(decodeFromDB(Variant(kQuoteStored + QStringLiteral("x") + kQuoteStored)), Variant("\"x\""));
    // A substitute typed as text of its own is marked, so it reads back as typed.
    const Variant own = encodeForDB(Variant(QStringLiteral("þÿ")));
    EXPECT_FALSE(cp1252::contains(own.text()));
    EXPECT_EQ(decodeFromDB(own), Variant(QStringLiteral("þÿ")));
}

TEST(ValueCoding, EncipheredStoredFormsWorkedByHand) {
    if (defaultCipherKey() != QStringLiteral("Kp8vNJQ5417d"))
        GTEST_SKIP() << "built with another default key";
    SettingsGuard guard;
    gobjDBAdmin.strKeys.clear();
    // Without a field number the key is not rotated: 'O'^'K' = 4 gives an apostrophe, stored as its substitute;
    // 'H'^'K' = 3 -> '&', 'i'^'p' = 25 -> '<'.
    EXPECT_EQ(encodeForDB(Variant(" O "), std::nullopt, std::nullopt, kEnciphered).text(), QString(kApostropheStored));
    EXPECT_EQ(encodeForDB(Variant("Hi"), std::nullopt, std::nullopt, kEnciphered).text(), QStringLiteral("&<"));
    EXPECT_EQ(decodeFromDB(Variant(QString(kApostropheStored)), std::nullopt, std::nullopt, kEnciphered), Variant("O"));
    // A stored double-quote substitute has no plain form: the value reads as "".
    EXPECT_EQ(decodeFromDB(Variant(QString(kQuoteStored)), std::nullopt, std::nullopt, kEnciphered), Variant(""));
    // Int16 0 enciphered gives Int32 75: 0 ^ 'K'(75), the first key character, unrotated.
    EXPECT_EQ(encodeForDB(Variant::fromInt16(0), std::nullopt, std::nullopt, kEnciphered), Variant::fromInt32(75));
}

TEST(ValueCoding, ValueKindsWithoutAFieldNumber) {
    const Variant fallback("");
    // Empty, null and the two kinds built here with withKind all count as missing.
    for (const Variant& missing : {Variant(), Variant::null(), Variant::withKind(15), Variant::withKind(0x2008)}) {
        EXPECT_EQ(encodeForDB(missing), fallback);
        EXPECT_EQ(decodeFromDB(missing), fallback);
        // A fallback given as the third argument replaces "".
        EXPECT_EQ(decodeFromDB(missing, std::nullopt, Variant::fromInt16(0)), Variant::fromInt16(0));
    }
    // Boolean, double, single, currency, byte, date and decimal values pass unchanged even with
    // the flag set and selector 3.
    for (const Variant& unchanged :
         {Variant::fromBool(true), Variant::fromDouble(2.5), Variant::fromSingle(1.5f), Variant::fromCurrency(12345),
          Variant::fromByte(200), Variant::fromDate(QDateTime(QDate(2024, 2, 29), QTime(13, 5))),
          Variant::withKind(Variant::Decimal)}) {
        EXPECT_EQ(encodeForDB(unchanged, std::nullopt, std::nullopt, kEnciphered, 3), unchanged);
        EXPECT_EQ(decodeFromDB(unchanged, std::nullopt, std::nullopt, kEnciphered, 3), unchanged);
    }
}

TEST(ValueCoding, NumbersKeepTheirKindUnlessEnciphered) {
    for (qint32 n :
         {0, 1, -1, 255, 32767, -32768, std::numeric_limits<qint32>::max(), std::numeric_limits<qint32>::min()}) {
        const Variant int32 = Variant::fromInt32(n);
        EXPECT_EQ(encodeForDB(int32), int32);
        const Variant stored = encodeForDB(int32, std::nullopt, std::nullopt, kEnciphered);
        EXPECT_EQ(stored.kind(), Variant::Int32);
        // Ciphering touches only the low 8 bits: the other bits of the stored number match the
        // typed one, for the Int32 extremes too.
        EXPECT_EQ(stored.integer() & ~0xFF, n & ~0xFF);
        EXPECT_EQ(decodeFromDB(stored, std::nullopt, std::nullopt, kEnciphered), int32);
    }
    const Variant small = Variant::fromInt16(-32768);
    EXPECT_EQ(encodeForDB(small), small);
    const Variant stored = encodeForDB(small, std::nullopt, std::nullopt, kEnciphered);
    // An enciphered Int16 is widened and read back as Int32.
    EXPECT_EQ(stored.kind(), Variant::Int32);
    EXPECT_EQ(decodeFromDB(stored, std::nullopt, std::nullopt, kEnciphered), Variant::fromInt32(-32768));
}

TEST(ValueCoding, FieldNumbersOutsideTheRegistryGiveEmpty) {
    // 0, -1 and 1001 are not field numbers of the registry, so the empty Variant comes back even
    // with a fallback given.
    for (qint32 id : {0, -1, 1001}) {
        EXPECT_EQ(encodeForDB(Variant("x"), id, Variant("fallback")), Variant());
        EXPECT_EQ(decodeFromDB(Variant(), id, Variant("fallback")), Variant());
    }
    // An unfilled number inside the registry's range is treated the same way; the check runs only
    // when lowestEmptySlot finds one above 0.
    if (const qint32 empty = gobjFieldsByID.lowestEmptySlot(); empty > 0) {
        EXPECT_EQ(encodeForDB(Variant("x"), empty), Variant());
        EXPECT_EQ(decodeFromDB(Variant("x"), empty), Variant());
    }
}

TEST(ValueCoding, LookupCountersMoveOnlyInDebugMode) {
    SettingsGuard guard;
    gobjMyPreferences.mbEnableDebug = false;
    const qint32 in = glngFieldInputLookups;
    const qint32 out = glngFieldOutputLookups;
    encodeForDB(Variant("a"));
    decodeFromDB(Variant("a"));
    EXPECT_EQ(glngFieldInputLookups, in);
    EXPECT_EQ(glngFieldOutputLookups, out);
    gobjMyPreferences.mbEnableDebug = true;
    // With debug on, each call counts once, even for field number 1001 and for the empty value:
    // one input lookup and two output lookups.
    encodeForDB(Variant("a"), 1001);
    decodeFromDB(Variant());
    decodeFromDB(Variant("a"));
    EXPECT_EQ(glngFieldInputLookups, in + 1);
    EXPECT_EQ(glngFieldOutputLookups, out + 2);
}

TEST(ValueCoding, WithoutQuoteExchangeTextsAreStoredAsTheyAre) {
    SettingsGuard guard;
    gbolSwapQuotes = false;
    // Without the exchange, the quotes and þ are stored as typed; only the blanks at the ends go.
    EXPECT_EQ(encodeForDB(Variant(" it's \"x\" þ ")), Variant("it's \"x\" þ"));
    EXPECT_EQ(decodeFromDB(Variant("it's \"x\" þ")), Variant("it's \"x\" þ"));
    // Ciphering still round-trips every text with the exchange off.
    for (const QString& text : roundTripTexts())
        EXPECT_EQ(decodeFromDB(encodeForDB(Variant(text), std::nullopt, std::nullopt, kEnciphered), std::nullopt,
                               std::nullopt, kEnciphered),
                  Variant(text));
}
