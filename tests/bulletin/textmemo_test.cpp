/*
 * Tests that TextMemo::find calls the maker only for a text it has not seen before, comparing by
 * content rather than by character storage, and returns a reference to the stored value. The maker
 * here appends each text to made and returns the new count, so each value tells which call created
 * it.
 */
#include "bulletin/textmemo.h"

#include <gtest/gtest.h>

TEST(TextMemo, MakesOneValuePerDistinctTextWhereverItsCharactersLie) {
    const QString shared = QStringLiteral("01/02/2004");
    const QString sameText = QString(shared.constData(), shared.size()); // equal, with characters of its own
    const QString other = QStringLiteral("01/03/2004");
    ASSERT_NE(shared.constData(), sameText.constData());
    QStringList made;
    const auto make = [&](const QString& text) { return made << text, int(made.size()); };
    TextMemo<int> memo;
    const int& first = memo.find(shared, make);
    EXPECT_EQ(memo.find(QString(shared), make), 1) << "a copy shares the characters";
    EXPECT_EQ(memo.find(sameText, make), 1);
    EXPECT_EQ(memo.find(other, make), 2);
    // A null QString is the third distinct text, so make runs a third time and returns 3.
    EXPECT_EQ(memo.find(QString(), make), 3);
    EXPECT_EQ(memo.find(QStringLiteral(""), make), 3) << "empty and null are the same text";
    EXPECT_EQ(made, QStringList({"01/02/2004", "01/03/2004", ""}));
    EXPECT_EQ(&first, &memo.find(sameText, make)) << "a value stays where it is";
}
