/*
 * Checks the password verifier functions. make turns a password into a salted verifier text.
 * isVerifier tells whether a text has the verifier's shape, and matches compares a password
 * against a stored verifier. The tests show that a verifier does not contain the password, has 45
 * characters, and differs on each call for the same password while still matching it. They also
 * show that an empty password maps to an empty text that only the empty password matches, and that
 * an altered or malformed verifier fails.
 */
#include "platform/passwordverifier.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using namespace passwordverifier;

TEST(PasswordVerifier, MatchesOnlyTheExactPassword) {
    const QString v = make("Secret 1");
    EXPECT_TRUE(isVerifier(v));
    EXPECT_FALSE(v.contains("Secret"));
    // It fits where the password itself was stored: the password columns (50) and the remembered value (45).
    EXPECT_EQ(v.size(), 45);
    EXPECT_TRUE(matches("Secret 1", v));
    // Changed case, a trailing blank, a prefix and the empty text must each fail, so the match is
    // exact.
    for (const char* wrong : {"secret 1", "Secret 1 ", "Secret", ""})
        EXPECT_FALSE(matches(wrong, v)) << wrong;
}

TEST(PasswordVerifier, SaltMakesEveryVerifierDifferent) {
    const QString a = make("pw");
    const QString b = make("pw");
    EXPECT_NE(a, b);
    EXPECT_TRUE(matches("pw", a));
    EXPECT_TRUE(matches("pw", b));
}

TEST(PasswordVerifier, EmptyMeansNoPassword) {
    EXPECT_EQ(make(""), "");
    EXPECT_TRUE(matches("", ""));
    EXPECT_FALSE(matches("x", ""));
    EXPECT_FALSE(isVerifier(""));
}

TEST(PasswordVerifier, NonAsciiAndLongPasswords) {
    const QString odd = QString::fromUtf8("pässwörd €") + QChar(0x0100) + QString(500, u'x');
    EXPECT_TRUE(matches(odd, make(odd)));
}

TEST(PasswordVerifier, MalformedVerifiersMatchNothing) {
    const QString good = make("pw");
    QString tampered = good;
    // Changes the second-to-last character, in the last $-separated section, to A or B, whichever
    // differs, so the text really changes. The shape stays intact, so isVerifier still accepts it
    // and only matches can catch it.
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(isVerifier(tampered));
    EXPECT_FALSE(matches("pw", tampered));
    // Each case breaks the three-section PB1$salt$hash shape one way: no separators, an empty last
    // section, a salt of another length, a shortened last section, a salt of '!' characters,
    // another prefix, another scheme and an extra section.
    const QString cases[] = {
        "pw",
        "PB1$" + good.section(u'$', 1, 1) + "$",
        "PB1$c2FsdA$" + good.section(u'$', 2, 2), // salt of another length
        "PB1$" + good.section(u'$', 1, 1) + "$" + good.section(u'$', 2, 2).chopped(4),
        "PB1$!!!!!!!!!!!!!!!!$" + good.section(u'$', 2, 2),
        "PB2$" + good.section(u'$', 1, 2),
        "MD5$1$a$b",
        good + "$extra",
    };
    for (const QString& c : cases) {
        EXPECT_FALSE(isVerifier(c)) << c.toStdString();
        EXPECT_FALSE(matches("pw", c)) << c.toStdString();
    }
}

TEST(PasswordVerifier, ConstantTimeEquals) {
    EXPECT_TRUE(constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(constantTimeEquals("abc", "abd"));
    // Texts of different lengths are unequal even when one is a prefix of the other.
    EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(constantTimeEquals("", ""));
}

} // namespace
