/*
 * Tests compareCaseBlind and the RowTable cell store. compareCaseBlind folds case for accented
 * letters too and orders a text before any longer text it begins. RowTable takes its names and
 * indexNames, then one appendText or appendInteger per cell and endRow per row; value reads a cell
 * back as a Variant.
 */
#include "platform/rowtable.h"

#include <gtest/gtest.h>

namespace {

// Reduces a comparison result to -1, 0 or 1.
int sign(int n) {
    return (n > 0) - (n < 0);
}

TEST(CompareCaseBlind, IgnoresCaseOfEveryLetterAndOrdersPrefixesFirst) {
    const struct {
        const char* a;
        const char* b;
        int order;
    } cases[] = {
        {"Smith, Ann", "SMITH, ANN", 0},
        {"Ébène", "éBÈNE", 0},
        {"abc", "abcé", -1},
        {"abcé", "ABC", 1},
        {"b", "A", 1},
        {"", "", 0},
        {"", "a", -1},
        {"ä", "b", 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sign(compareCaseBlind(QUtf8StringView(c.a), QUtf8StringView(c.b))), c.order) << c.a << " " << c.b;
}

TEST(RowTable, KeepsTextsAcrossManyBlocksAndReadsLargeIntegersAsDoubles) {
    RowTable table;
    table.names = {"T", "I"};
    table.indexNames();
    // One 100000-byte text among 3000 short ones makes the text storage span many blocks.
    const QByteArray big(100000, 'x');
    for (int row = 0; row < 3000; ++row) {
        const QByteArray text = row == 1500 ? big : QByteArray::number(row);
        table.appendText(text.constData(), text.size());
        // Row 7 stores 2^40, beyond 32 bits, which value returns as a double; the other integers
        // return as Int32.
        table.appendInteger(row == 7 ? (qint64(1) << 40) : row);
        table.endRow();
    }
    EXPECT_EQ(table.value(0, 0), Variant("0"));
    EXPECT_EQ(table.value(1500, 0).text().size(), big.size());
    EXPECT_EQ(table.value(2999, 0), Variant("2999"));
    EXPECT_EQ(table.value(7, 1), Variant::fromDouble(double(qint64(1) << 40)));
    EXPECT_EQ(table.value(8, 1), Variant::fromInt32(8));
    EXPECT_EQ(table.indexOf("i"), 1);
    EXPECT_EQ(table.indexOf("X"), -1);
}

} // namespace
