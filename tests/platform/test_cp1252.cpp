/*
 * Tests the cp1252 mapping. chr turns a code from 0 to 255 into a QChar, and code maps a QChar
 * back or gives -1. encode and decode convert whole texts, and contains tells whether every
 * character has a code. The mapping must pair the 256 codes one-to-one with exactly 256 UTF-16
 * units, and the trim functions must strip spaces only.
 */
#include "platform/cp1252.h"

#include <gtest/gtest.h>

#include <QSet>

TEST(Cp1252, EveryCodeRoundTripsAndNoTwoCodesShareACharacter) {
    QSet<char16_t> seen;
    for (int n = 0; n <= 255; ++n) {
        const QChar c = cp1252::chr(n);
        EXPECT_EQ(cp1252::code(c), n) << n;
        EXPECT_FALSE(seen.contains(c.unicode())) << n;
        seen.insert(c.unicode());
    }
    QByteArray all;
    for (int n = 0; n <= 255; ++n)
        all.append(char(n));
    EXPECT_EQ(cp1252::encode(cp1252::decode(all)), all);
}

TEST(Cp1252, OnlyTheCharactersOfThePageHaveACode) {
    int withCode = 0;
    // Tries every UTF-16 unit; exactly 256 may have a code, and each must map back to itself.
    for (int u = 0; u <= 0xFFFF; ++u) {
        const int n = cp1252::code(QChar(char16_t(u)));
        if (n < 0)
            continue;
        ++withCode;
        EXPECT_EQ(cp1252::chr(n), QChar(char16_t(u))) << u;
    }
    EXPECT_EQ(withCode, 256);
}

TEST(Cp1252, KnownCharacters) {
    EXPECT_EQ(cp1252::chr(0x80), QChar(0x20AC));
    EXPECT_EQ(cp1252::chr(0x81), QChar(0x0081));
    EXPECT_EQ(cp1252::chr(0x9D), QChar(0x009D));
    EXPECT_EQ(cp1252::chr(253), QChar(0x00FD));
    EXPECT_EQ(cp1252::code(QChar(0x2122)), 0x99);
    EXPECT_EQ(cp1252::code(QChar(0x0100)), -1);
    EXPECT_EQ(cp1252::code(QChar(0x0080)), -1); // C1 control not in the page
    // Codes outside 0 to 255 give a null QChar.
    EXPECT_TRUE(cp1252::chr(256).isNull());
    EXPECT_TRUE(cp1252::chr(-1).isNull());
    EXPECT_FALSE(cp1252::contains(QString::fromUtf8("日本")));
    EXPECT_TRUE(cp1252::contains(QString::fromUtf8("crêpe €")));
}

TEST(Cp1252, TrimmingRemovesBlanksOnly) {
    EXPECT_EQ(trimBlanks("  a b  "), QString("a b"));
    // Tabs and newlines are not blanks, so nothing is removed.
    EXPECT_EQ(trimBlanks("\t a \n"), QString("\t a \n"));
    EXPECT_EQ(trimLeftBlanks("  a  "), QString("a  "));
    EXPECT_EQ(trimRightBlanks("  a  "), QString("  a"));
    EXPECT_EQ(trimBlanks("   "), QString());
}
