#include "platform/passwordverifier.h"

#include <QElapsedTimer>
#include <gtest/gtest.h>

namespace {

using namespace passwordverifier;

TEST(PasswordVerifier, MatchesOnlyTheExactPassword) {
    const QString v = make("Secret 1");
    EXPECT_TRUE(isVerifier(v));
    EXPECT_FALSE(v.contains("Secret"));
    EXPECT_TRUE(matches("Secret 1", v));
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
    tampered[tampered.size() - 2] = tampered[tampered.size() - 2] == u'A' ? u'B' : u'A';
    EXPECT_TRUE(isVerifier(tampered));
    EXPECT_FALSE(matches("pw", tampered));
    const QString cases[] = {
        "pw",
        "PBKDF2-SHA256$100000$c2FsdA$",
        "PBKDF2-SHA256$x$c2FsdA$" + good.section(u'$', 3, 3),
        "PBKDF2-SHA256$999999999$c2FsdA$" + good.section(u'$', 3, 3), // would stall the login
        "PBKDF2-SHA256$100000$!!!$" + good.section(u'$', 3, 3),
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
    EXPECT_FALSE(constantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(constantTimeEquals("", ""));
}

} // namespace
