/*
 * Round-trips values through encodeForDB and decodeFromDB for dictionary fields, whose descriptors
 * decide whether a value is enciphered and what a missing value becomes. The arguments after the
 * field number are a fallback, a cipher flag and a key selector, and each one given overrides the
 * descriptor. The fixture builds the dictionary once for the suite. It puts back
 * gobjDBAdmin.strKeys after each test, since tests install their own key list.
 */
#include "db/cipher.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/cp1252.h"
#include "session/classDBAdmin.h"
#include "support/dictionaryfixture.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

class ValueCodingFields : public testing::Test {
protected:
    static void SetUpTestSuite() { buildDictionaryOnce(); }
    void SetUp() override { m_keys = gobjDBAdmin.strKeys; }
    void TearDown() override { gobjDBAdmin.strKeys = m_keys; }

    // Twenty 12-character keys: for k = 1 the key is "Bbcdefghijk1", and key k starts at offset (k
    // - 1) * 12, so mid(24, 12) is the third key.
    static QString fullKeyList() {
        QString keys;
        for (int k = 1; k <= 20; ++k)
            keys += QStringLiteral("%1bcdefghijk").arg(QChar(u'A' + k)) + QChar(u'0' + k % 10);
        return keys;
    }

private:
    QString m_keys;
};

// Typed texts with accents, quotes, apostrophes, scripts outside Latin, emoji, a private-use
// character, blanks at the ends, only blanks, and the null string.
const QStringList& userTexts() {
    static const QStringList texts = {
        QStringLiteral("Plain ASCII, 123."), QStringLiteral("naïve"),        QStringLiteral("crêpe"),
        QStringLiteral("© ® ° ±"),           QStringLiteral("\"q\""),        QStringLiteral("it's O'Neil"),
        QStringLiteral("中文 한국어"),       QStringLiteral("😀👍🏽"), QStringLiteral("þ ÿ \uE000"),
        QStringLiteral(" padded  "),         QStringLiteral("   "),          QString(),
    };
    return texts;
}

} // namespace

TEST_F(ValueCodingFields, TextsRoundTripThroughEncipheredAndPlainFields) {
    gobjDBAdmin.strKeys = fullKeyList();
    for (const QString& text : userTexts()) {
        const Variant typed(text);
        // Stored values lose their leading and trailing blanks, so the read-back is compared with
        // the trimmed text.
        const Variant expected(trimBlanks(text));
        for (const classTableFields* field : {&fieldE2, &fieldE6, &fieldA8, &fieldE15}) {
            EXPECT_EQ(decodeFromDB(encodeForDB(typed, field->lngID), field->lngID), expected)
                << qPrintable(field->strName) << " " << qPrintable(text);
        }
        // For N4 the fifth argument picks the key; 0, 21 and 37 lie outside 1 to 20 and must still
        // round trip.
        for (qint32 recipient : {0, 1, 2, 21, 37}) {
            const Variant stored = encodeForDB(typed, fieldN4.lngID, std::nullopt, std::nullopt, recipient);
            EXPECT_EQ(decodeFromDB(stored, fieldN4.lngID, std::nullopt, std::nullopt, recipient), expected)
                << qPrintable(text) << " recipient " << recipient;
        }
    }
}

TEST_F(ValueCodingFields, StoredFormsWorkedByHand) {
    // The hand-worked numbers below depend on this default key, so other builds skip rather than
    // fail.
    if (defaultCipherKey() != QStringLiteral("Kp8vNJQ5417d"))
        GTEST_SKIP() << "built with another default key";
    // With no key list, the default key is the one used.
    gobjDBAdmin.strKeys.clear();
    // E15 is field 102: the key rotated by 6 starts "Q5", and 'A'(65)^'Q'(81) = 16 -> 51 '3', 'b'(98)^'5'(53) = 87
    // -> 122 'z'.
    EXPECT_EQ(encodeForDB(Variant(" Ab "), fieldE15.lngID), Variant("3z"));
    EXPECT_EQ(decodeFromDB(Variant("3z"), fieldE15.lngID), Variant("Ab"));
    // A2 is field 24, a multiple of 12: the key is not rotated, 5^'K'(75) = 78.
    EXPECT_EQ(encodeForDB(Variant::fromInt16(5), fieldA2.lngID), Variant::fromInt32(78));
    EXPECT_EQ(decodeFromDB(Variant::fromInt32(78), fieldA2.lngID), Variant::fromInt32(5));
}

TEST_F(ValueCodingFields, NumbersFollowTheCipherFlag) {
    for (qint16 n : {qint16(0), qint16(1), qint16(-1), qint16(32767), qint16(-32768)}) {
        const Variant typed = Variant::fromInt16(n);
        EXPECT_EQ(encodeForDB(typed, fieldE1.lngID), typed); // a plain field keeps the kind
        const Variant stored = encodeForDB(typed, fieldA2.lngID);
        EXPECT_EQ(stored.kind(), Variant::Int32);
        EXPECT_EQ(decodeFromDB(stored, fieldA2.lngID), Variant::fromInt32(n));
    }
    // A false cipher flag overrides the field's descriptor, so the Int16 is stored unchanged.
    EXPECT_EQ(encodeForDB(Variant::fromInt16(5), fieldA2.lngID, std::nullopt, false), Variant::fromInt16(5));
}

TEST_F(ValueCodingFields, MissingValuesGiveTheFieldsFallback) {
    // An empty Variant and a null Variant are both treated as missing.
    for (const Variant& missing : {Variant(), Variant::null()}) {
        EXPECT_EQ(decodeFromDB(missing, fieldE1.lngID), Variant::fromInt16(0));
        // Each field has its own fallback kind and value: Int16 0, Int32 6, a date text. With no
        // field number the fallback is "".
        EXPECT_EQ(decodeFromDB(missing, fieldA4.lngID), Variant::fromInt32(6));
        EXPECT_EQ(decodeFromDB(missing, fieldE18.lngID), Variant("01/01/2000"));
        EXPECT_EQ(decodeFromDB(missing), Variant(""));
        EXPECT_EQ(encodeForDB(missing, fieldE1.lngID), Variant::fromInt16(0));
        // A fallback given as the third argument wins over the field's own.
        EXPECT_EQ(decodeFromDB(missing, fieldE1.lngID, Variant("given")), Variant("given"));
    }
    // A bad field number gives the empty value even with a fallback given.
    EXPECT_EQ(decodeFromDB(Variant(), 1001, Variant::fromInt16(0)), Variant());
}

TEST_F(ValueCodingFields, OtherKindsPassUnchangedThroughEncipheredFields) {
    // Booleans, doubles, bytes and dates pass through the enciphered field A2 unchanged in both
    // directions.
    for (const Variant& value : {Variant::fromBool(true), Variant::fromDouble(1.25), Variant::fromByte(7),
                                 Variant::fromDate(QDateTime(QDate(2024, 1, 2), QTime(3, 4)))}) {
        EXPECT_EQ(encodeForDB(value, fieldA2.lngID), value);
        EXPECT_EQ(decodeFromDB(value, fieldA2.lngID), value);
    }
}

TEST_F(ValueCodingFields, GivenArgumentsWinOverTheDescriptor) {
    gobjDBAdmin.strKeys = fullKeyList();
    const Variant typed("secret note");
    const Variant byDescriptor = encodeForDB(typed, fieldE15.lngID);
    // Selector 3 picks the third key of the list in place of the key the descriptor would choose,
    // so the stored text differs.
    const Variant underKey3 = encodeForDB(typed, fieldE15.lngID, std::nullopt, std::nullopt, 3);
    EXPECT_NE(underKey3, byDescriptor);
    EXPECT_EQ(underKey3.text(), encipherText(typed.text(), fullKeyList().mid(24, 12), fieldE15.lngID));
    // Decoding under selector 23 returns what selector 3 wrote, so here 23 lands on the same key
    // as 3.
    EXPECT_EQ(decodeFromDB(underKey3, fieldE15.lngID, std::nullopt, std::nullopt, 23), typed);
    EXPECT_EQ(encodeForDB(typed, fieldE15.lngID, std::nullopt, false), typed);
    // A true flag forces ciphering in E2, and reading the value back needs the same flag.
    const Variant forced = encodeForDB(typed, fieldE2.lngID, std::nullopt, true);
    EXPECT_NE(forced, typed);
    EXPECT_EQ(decodeFromDB(forced, fieldE2.lngID, std::nullopt, true), typed);
    // For a missing value, the given fallback is what gets stored.
    EXPECT_EQ(encodeForDB(Variant(), fieldE2.lngID, Variant::fromInt16(0)), Variant::fromInt16(0));
}
