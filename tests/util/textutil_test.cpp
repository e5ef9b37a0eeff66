/*
 * Tests the text helpers. getDelimitedField and its two list forms run over one shared table, so
 * reading one field, reading the first fields in one pass and splitting the whole text must all
 * agree. Further tests cover key and value pairs around "=", delimiter counting, character checks,
 * left rotation and the Variant null conversions. A field that is not there gives "__err__", or an
 * empty string when the call asks for that.
 */
#include "util/textutil.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

struct FieldCase {
    const char* text;
    qint32 n;
    const char* delimiter;
    // Chooses an empty string over "__err__" when the field is not there.
    bool emptyIfMissing;
    const char* expected;
};

void PrintTo(const FieldCase& c, std::ostream* os) {
    *os << "field " << c.n << " of [" << c.text << "] by [" << c.delimiter << "]"
        << (c.emptyIfMissing ? " or empty" : "");
}

class DelimitedField : public testing::TestWithParam<FieldCase> {};

TEST_P(DelimitedField, ReadsTheField) {
    const FieldCase& c = GetParam();
    EXPECT_EQ(getDelimitedField(QString::fromUtf8(c.text), c.n, QString::fromUtf8(c.delimiter), c.emptyIfMissing),
              QString::fromUtf8(c.expected));
}

TEST_P(DelimitedField, ReadsTheSameFieldInOnePassOverAll) {
    const FieldCase& c = GetParam();
    // Field numbers below one have no place in the list.
    if (c.n < 1)
        GTEST_SKIP() << "no field before the first";
    // The list always has n + 1 entries, and entry n - 1 must equal the single-field result,
    // including "__err__" when the last argument is n + 1.
    const QStringList fields = getDelimitedFields(QString::fromUtf8(c.text), c.n + 1, QString::fromUtf8(c.delimiter),
                                                  c.emptyIfMissing ? c.n : c.n + 1);
    ASSERT_EQ(fields.size(), c.n + 1);
    EXPECT_EQ(fields[c.n - 1], QString::fromUtf8(c.expected));
}

TEST_P(DelimitedField, ReadsTheSameFieldAmongAllTheTextHas) {
    const FieldCase& c = GetParam();
    const QStringList fields = getAllDelimitedFields(QString::fromUtf8(c.text), QString::fromUtf8(c.delimiter));
    // This list holds only the fields present, so a field number outside it can only be checked
    // against the expected marker for a missing field.
    if (c.n >= 1 && c.n <= fields.size())
        EXPECT_EQ(fields[c.n - 1], QString::fromUtf8(c.expected));
    else
        EXPECT_EQ(QString::fromUtf8(c.expected), c.emptyIfMissing ? QString() : QStringLiteral("__err__"));
}

// A text made only of quotes gives a missing field, the same as empty text. A backslash delimiter
// on "\\server" opens two empty fields first, which makes "server" field 3. A two-byte UTF-8
// character still counts as one character, so it splits.
INSTANTIATE_TEST_SUITE_P(
    Table, DelimitedField,
    testing::Values(FieldCase{"a,b,c", 1, ",", false, "a"}, FieldCase{"a,b,c", 2, ",", false, "b"},
                    FieldCase{"a,b,c", 3, ",", false, "c"}, FieldCase{"a,b,c", 4, ",", false, "__err__"},
                    FieldCase{"a,b,c", 4, ",", true, ""},
                    // an empty field between two delimiters is present
                    FieldCase{"a,,c", 2, ",", false, ""}, FieldCase{",b", 1, ",", false, ""},
                    // a trailing delimiter opens no last field
                    FieldCase{"a,b,", 3, ",", false, "__err__"}, FieldCase{"a,b,", 3, ",", true, ""},
                    FieldCase{"", 1, ",", false, "__err__"}, FieldCase{"", 1, ",", true, ""},
                    FieldCase{"a,b", 0, ",", false, "__err__"}, FieldCase{"a,b", -1, ",", true, ""},
                    // trimming takes blanks only
                    FieldCase{" x ,y", 1, ",", false, "x"}, FieldCase{"a,\tb ,c", 2, ",", false, "\tb"},
                    // quotes: no split inside; the ones before the first other character go, the others stay
                    FieldCase{"\"a,b\",c", 1, ",", false, "a,b\""}, FieldCase{"\"a,b\",c", 2, ",", false, "c"},
                    FieldCase{"x,say \"hi, you\",z", 2, ",", false, "say \"hi, you\""},
                    FieldCase{"x,say \"hi, you\",z", 3, ",", false, "z"}, FieldCase{"\"\"", 1, ",", false, "__err__"},
                    FieldCase{"\"unclosed,a", 2, ",", true, ""},
                    // a delimiter of other than one character never splits
                    FieldCase{"a,,b", 1, ",,", false, "a,,b"}, FieldCase{"a,,b", 2, ",,", false, "__err__"},
                    FieldCase{"a,b", 1, "", false, "a,b"},
                    // other delimiters, letter case significant
                    FieldCase{"2.0.1", 2, ".", false, "0"}, FieldCase{"AxbXc", 2, "x", false, "bXc"},
                    FieldCase{"\\\\server\\share", 3, "\\", false, "server"},
                    FieldCase{"1\xc3\xbd"
                              "2\xc3\xbd",
                              2, "\xc3\xbd", false, "2"}));

// A field number far past the text's fields costs nothing for the number's size.
TEST(DelimitedFieldNumber, FarPastTheFieldsIsMissingAtOnce) {
    const QString text = QStringLiteral("a,\"b,c\",d");
    // 4 is just past the three fields, because the quoted "b,c" is one field. The huge numbers
    // must come out the same.
    for (const qint32 n : {4, std::numeric_limits<qint32>::max(), 134000000}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(getDelimitedField(text, n, QStringLiteral(","), false), QStringLiteral("__err__"));
        EXPECT_EQ(getDelimitedField(text, n, QStringLiteral(","), true), QString());
        EXPECT_EQ(getDelimitedField(QString(), n, QStringLiteral(","), false), QStringLiteral("__err__"));
    }
    EXPECT_EQ(getDelimitedField(text, 3, QStringLiteral(","), false), QStringLiteral("d"));
}

TEST(PairSplit, KeyAndValueAroundTheFirstEquals) {
    EXPECT_EQ(getPairKey(QStringLiteral("  E4 = 1  ")), QStringLiteral("E4"));
    EXPECT_EQ(getPairValue(QStringLiteral("  E4 = 1  ")), QStringLiteral("1"));
    // Without "=", the key is the whole text, untrimmed, and the value is empty.
    EXPECT_EQ(getPairKey(QStringLiteral(" E4 ")), QStringLiteral(" E4 "));
    EXPECT_EQ(getPairValue(QStringLiteral("E4")), QString());
    // Only the first "=" splits. Later ones stay in the value.
    EXPECT_EQ(getPairKey(QStringLiteral("a=b=c")), QStringLiteral("a"));
    EXPECT_EQ(getPairValue(QStringLiteral("a=b=c")), QStringLiteral("b=c"));
}

TEST(CountDelimiters, CountsOccurrencesAndMinusOneForEmpty) {
    EXPECT_EQ(countDelimiters(QStringLiteral("a=b=c"), QStringLiteral("=")), 2);
    EXPECT_EQ(countDelimiters(QStringLiteral("abc"), QStringLiteral("=")), 0);
    // Empty text gives -1, which tells it apart from a text that has no delimiter and gives 0.
    EXPECT_EQ(countDelimiters(QString(), QStringLiteral("=")), -1);
    EXPECT_EQ(countDelimiters(QStringLiteral("aXbx"), QStringLiteral("x")), 1);
    // Matches do not overlap, so "===" holds one "==".
    EXPECT_EQ(countDelimiters(QStringLiteral("a===b"), QStringLiteral("==")), 1);
    // An empty delimiter counts nothing.
    EXPECT_EQ(countDelimiters(QStringLiteral("a=b"), QString()), 0);
}

TEST(CharacterTests, ContainsAnyCharAndSpaceOut) {
    const QString invalid = QStringLiteral("\"!@#$%^&*?|:;,");
    EXPECT_TRUE(containsAnyChar(QStringLiteral("Ann, Lee"), invalid));
    EXPECT_TRUE(containsAnyChar(QStringLiteral("say \"x\""), invalid));
    EXPECT_FALSE(containsAnyChar(QStringLiteral("Ann Lee"), invalid));
    EXPECT_FALSE(containsAnyChar(QStringLiteral("Ann"), QString()));
    // The match is case-sensitive, so "B" is not found in "abc".
    EXPECT_FALSE(containsAnyChar(QStringLiteral("abc"), QStringLiteral("B")));
    EXPECT_EQ(spaceOutChars(QStringLiteral("!@#")), QStringLiteral("! @ #"));
    EXPECT_EQ(spaceOutChars(QString()), QString());
    // A space goes between each pair of characters, so an existing space gains one on each side.
    EXPECT_EQ(spaceOutChars(QStringLiteral("a b")), QStringLiteral("a   b"));
}

TEST(RotateLeft, ByCountModuloLength) {
    EXPECT_EQ(rotateLeft(QStringLiteral("abcdef"), 2), QStringLiteral("cdefab"));
    // The count is taken modulo the length: 8 mod 6 = 2.
    EXPECT_EQ(rotateLeft(QStringLiteral("abcdef"), 8), QStringLiteral("cdefab"));
    EXPECT_EQ(rotateLeft(QStringLiteral("abcdef"), 6), QStringLiteral("abcdef"));
    // A negative count leaves the text as it is.
    EXPECT_EQ(rotateLeft(QStringLiteral("abc"), -1), QStringLiteral("abc"));
    EXPECT_EQ(rotateLeft(QStringLiteral("abc"), 0), QStringLiteral("abc"));
    EXPECT_EQ(rotateLeft(QString(), 3), QString());
}

TEST(NullConversions, TrimmedTextAndEmptyToNull) {
    EXPECT_EQ(nullToTrimmedText(Variant::null()), QString());
    EXPECT_EQ(nullToTrimmedText(Variant(QStringLiteral("  a b  "))), QStringLiteral("a b"));
    // A number becomes its text form.
    EXPECT_EQ(nullToTrimmedText(Variant::fromInt32(-5)), QStringLiteral("-5"));
    EXPECT_EQ(nullToTrimmedText(Variant()), QString());

    EXPECT_TRUE(emptyToNull(Variant(QString())).isNull());
    EXPECT_TRUE(emptyToNull(Variant()).isNull());
    EXPECT_TRUE(emptyToNull(Variant::null()).isNull());
    // Only empty strings become null. A zero number and a single blank are kept.
    EXPECT_EQ(emptyToNull(Variant::fromInt16(0)), Variant::fromInt16(0));
    EXPECT_EQ(emptyToNull(Variant(QStringLiteral(" "))), Variant(QStringLiteral(" ")));
}

} // namespace
