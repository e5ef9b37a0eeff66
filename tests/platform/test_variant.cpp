/*
 * Pins down Variant's kind codes and its conversions: integer conversion with round-half-to-even
 * and range checks, the text form of each kind, the numeric test, and leadingNumber's reading of
 * the start of a text. The table-driven tests run every case and print the value's text on
 * failure, so a failing entry can be found.
 */
#include "platform/variant.h"

#include <gtest/gtest.h>

#include <cmath>

// Each constructor gives a fixed kind code, and withKind keeps an arbitrary code such as 8200
// unchanged.
TEST(Variant, KindCodesAreThoseOfTheOriginal) {
    EXPECT_EQ(Variant().kind(), 0);
    EXPECT_EQ(Variant::null().kind(), 1);
    EXPECT_EQ(Variant::fromInt16(1).kind(), 2);
    EXPECT_EQ(Variant::fromInt32(1).kind(), 3);
    EXPECT_EQ(Variant::fromSingle(1).kind(), 4);
    EXPECT_EQ(Variant::fromDouble(1).kind(), 5);
    EXPECT_EQ(Variant::fromCurrency(1).kind(), 6);
    EXPECT_EQ(Variant::fromDate(QDateTime(QDate(2020, 1, 1), QTime(0, 0))).kind(), 7);
    EXPECT_EQ(Variant("x").kind(), 8);
    EXPECT_EQ(Variant::fromBool(true).kind(), 11);
    EXPECT_EQ(Variant::fromByte(1).kind(), 17);
    EXPECT_EQ(Variant::withKind(8192 + 8).kind(), 8192 + 8);
}

// Copy construction and assignment must keep the Int16 kind. Equality compares the kind as well as
// the value, so Int16 1 differs from Int32 1, and the text "17" differs from Int16 17.
TEST(Variant, Int16StaysInt16ThroughCopies) {
    const Variant one = Variant::fromInt16(1);
    Variant copy = one;
    Variant assigned;
    assigned = copy;
    EXPECT_EQ(assigned.kind(), Variant::Int16);
    EXPECT_EQ(assigned, Variant::fromInt16(1));
    EXPECT_FALSE(assigned == Variant::fromInt32(1));
    EXPECT_FALSE(Variant("17") == Variant::fromInt16(17));
}

// One row of the toInt32 table: the input, and either the expected result or nullopt for a failed
// conversion.
struct Int32Case {
    Variant value;
    std::optional<qint32> expected;
};

// Doubles round half to even: 2.5 gives 2 and 3.5 gives 4. 2147483647.5 rounds to 2147483648,
// which is past the top, so it fails. Bool true gives -1, and Currency 25000 gives 2. Text is
// trimmed, "12.5" rounds to 12, and hex and octal literals are read as bit patterns, so &HFFFF and
// &HFFFFFFFF both give -1. Anything wider than 32 bits, non-numeric text, empty text and Null
// fail.
TEST(Variant, ToInt32RoundsHalfToEvenAndFailsCleanly) {
    const Int32Case cases[] = {
        {Variant(), 0},
        {Variant::fromInt16(-7), -7},
        {Variant::fromBool(true), -1},
        {Variant::fromDouble(2.5), 2},
        {Variant::fromDouble(3.5), 4},
        {Variant::fromDouble(-2.5), -2},
        {Variant::fromDouble(2147483647.0), 2147483647},
        {Variant::fromDouble(2147483647.5), std::nullopt},
        {Variant::fromDouble(-2147483648.0), -2147483648},
        {Variant::fromDouble(-2147483649.0), std::nullopt},
        {Variant::fromDouble(NAN), std::nullopt},
        {Variant::fromCurrency(25000), 2},
        {Variant("  42 "), 42},
        {Variant("0"), 0},
        {Variant("007"), 7},
        {Variant("2147483647"), 2147483647},
        {Variant("2147483648"), std::nullopt},
        {Variant("999999999999999"), std::nullopt},
        {Variant("0000000000000005"), 5},
        {Variant("12.5"), 12},
        {Variant("-1e3"), -1000},
        {Variant("&H10"), 16},
        {Variant("&HFFFF"), -1},
        {Variant("&HFFFFFFFF"), -1},
        {Variant("&H7FFFFFFF"), 2147483647},
        {Variant("&O37777777777"), -1},
        // More than 32 bits overflow, however many digits.
        {Variant("&H100000000"), std::nullopt},
        {Variant("&HFFFFFFFFFFFFFFFF"), std::nullopt},
        {Variant("&H8000000000000000"), std::nullopt},
        {Variant("&H" + QString(40, u'F')), std::nullopt},
        {Variant("&O40000000000"), std::nullopt},
        {Variant("99999999999"), std::nullopt},
        {Variant("12abc"), std::nullopt},
        {Variant(""), std::nullopt},
        {Variant("abc"), std::nullopt},
        {Variant("\x01\x02"), std::nullopt},
        {Variant::null(), std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.value.toInt32(), c.expected) << c.value.toString().toStdString();
}

// The 16-bit range is checked after rounding: -32768.5 rounds to the even -32768 and fits, while
// 32768 and -32769 fail.
TEST(Variant, ToInt16HasItsOwnRange) {
    EXPECT_EQ(Variant::fromInt32(32767).toInt16(), std::optional<qint16>(32767));
    EXPECT_EQ(Variant::fromInt32(32768).toInt16(), std::nullopt);
    EXPECT_EQ(Variant("-32768").toInt16(), std::optional<qint16>(-32768));
    EXPECT_EQ(Variant("-32768.5").toInt16(), std::optional<qint16>(-32768));
    EXPECT_EQ(Variant("-32769").toInt16(), std::nullopt);
}

// Empty gives an empty text, while Null and Object give no text. Bool reads False, and a large
// double takes exponent form such as 1E+20. A date shows its time only when it is not midnight,
// and then in 12-hour form.
TEST(Variant, TextForms) {
    EXPECT_EQ(Variant().toText(), QString());
    EXPECT_EQ(Variant::null().toText(), std::nullopt);
    EXPECT_EQ(Variant::fromInt16(-5).toText(), QString("-5"));
    EXPECT_EQ(Variant::fromBool(false).toText(), QString("False"));
    EXPECT_EQ(Variant::fromDouble(0.1).toText(), QString("0.1"));
    EXPECT_EQ(Variant::fromDouble(1e20).toText(), QString("1E+20"));
    EXPECT_EQ(Variant::fromDate(QDateTime(QDate(2026, 3, 4), QTime(0, 0))).toText(), QString("03/04/2026"));
    EXPECT_EQ(Variant::fromDate(QDateTime(QDate(2026, 3, 4), QTime(13, 5, 9))).toText(),
              QString("03/04/2026 01:05:09 PM"));
    EXPECT_EQ(Variant::withKind(Variant::Object).toText(), std::nullopt);
}

// Empty counts as numeric, but an empty string and Null do not. Text must hold one number, blanks
// around it allowed, so "3 4" and the unfinished exponent "1e" fail.
TEST(Variant, NumericTests) {
    EXPECT_TRUE(Variant(" 3.25 ").isNumeric());
    EXPECT_TRUE(Variant::fromInt32(3).isNumeric());
    EXPECT_TRUE(Variant().isNumeric());
    EXPECT_FALSE(Variant("").isNumeric());
    EXPECT_FALSE(Variant("3 4").isNumeric());
    EXPECT_FALSE(Variant("1e").isNumeric());
    EXPECT_FALSE(Variant::null().isNumeric());
}

// leadingNumber reads the number a text starts with and gives 0 when there is none. Blanks between
// digits are skipped, so "1 2 3" reads 123. The overflowing "1e999" and the sixteen-digit hex
// literal give 0 rather than failing.
TEST(Variant, LeadingNumberReadsWhatATextStartsWith) {
    const std::pair<const char*, double> cases[] = {
        {"42abc", 42}, {"  -3.5kg", -3.5}, {"1 2 3", 123},       {"abc", 0},
        {"", 0},       {"&H1F", 31},       {"1e3x", 1000},       {".5", 0.5},
        {"-", 0},      {"1e999", 0},       {"15001\r\n", 15001}, {"&HFFFFFFFFFFFFFFFF", 0},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_DOUBLE_EQ(leadingNumber(QString::fromUtf8(text)), expected) << text;
}
