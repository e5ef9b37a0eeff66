/*
 * Checks the value helpers. truncateText keeps a text only when it is shorter than the limit, and
 * otherwise cuts it to exactly the limit with three dots at the end. boolToInt gives 1 only for a
 * true Bool or an Int16 or Int32 of -1. intToBool is true for any nonzero number, text that reads
 * as a nonzero number, or a true Bool.
 */
#include "db/conversions.h"

#include <gtest/gtest.h>

TEST(Conversions, TruncateText) {
    const QString text29(29, QLatin1Char('x'));
    const QString text30 = QStringLiteral("abcdefghijklmnopqrstuvwxyz0123");
    EXPECT_EQ(truncateText(text29, 30), text29);
    // A text whose length equals the limit is still cut, so only text shorter than the limit comes
    // back whole.
    EXPECT_EQ(truncateText(text30, 30), QStringLiteral("abcdefghijklmnopqrstuvwxyz0...")); // 27 + "..."
    EXPECT_EQ(truncateText(text30 + text30, 30).size(), 30);
    EXPECT_EQ(truncateText(QString(), 30), QString());
}

TEST(Conversions, BoolToInt) {
    EXPECT_EQ(boolToInt(Variant::fromBool(true)), 1);
    // An integer gives 1 only when it is -1; an Int16 of 1 gives 0, as do text, null and empty
    // kinds.
    EXPECT_EQ(boolToInt(Variant::fromInt16(-1)), 1);
    EXPECT_EQ(boolToInt(Variant::fromInt32(-1)), 1);
    for (const Variant& v : {Variant::fromBool(false), Variant::fromInt16(1), Variant::fromInt32(0), Variant(),
                             Variant::null(), Variant("True"), Variant("-1"), Variant::withKind(Variant::Object)})
        EXPECT_EQ(boolToInt(v), 0) << v.kind();
}

TEST(Conversions, IntToBool) {
    for (const Variant& v : {Variant::fromInt16(2), Variant::fromInt32(-1), Variant("1"), Variant("5"), Variant("-1"),
                             Variant::fromBool(true), Variant::fromDouble(0.5)})
        EXPECT_TRUE(intToBool(v)) << qPrintable(v.toString());
    for (const Variant& v : {Variant::fromInt16(0), Variant("0"), Variant(""), Variant("abc"), Variant("__err__"),
                             Variant(), Variant::null(), Variant::withKind(Variant::Object)})
        EXPECT_FALSE(intToBool(v)) << qPrintable(v.toString());
}
