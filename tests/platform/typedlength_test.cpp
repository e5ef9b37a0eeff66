#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/typedlength.h"
#include "support/sqlitefixture.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

TEST(TypedLength, EscapesCountAsTheOneCharacterTheyStandFor) {
    const struct {
        QString stored;
        qint64 typed;
    } cases[] = {
        {"", 0},
        {"plain text", 10},
        {"\u00FF\u00FE", 2},                         // quote substitutes: one stored character each
        {"\uE000\u00FE\uE000\u00FF\uE000\uE000", 3}, // marked characters
        {"\uE000\u0125", 1},                         // a marked U+0125 is the typed letter
        {"\u0125n\u00E8\u00B0", 1},                  // a character outside the page, enciphered
        {"ab\u0125na8\u0125m\u00A9[", 4},
        {"\u0125\U0001F600\u4E2D\u00E9", 1},  // the three covered characters may be any
        {"\u0125na", 3},                      // too short to be one: counted as it stands
        {"x\uE000", 2},                       // a mark at the end
        {"\U0001F600\u4E2D", 2},              // code points, not UTF-16 units
        {QString("ab") + QChar(0) + "cd", 2}, // up to the first NUL, as the engine counts
    };
    for (const auto& c : cases) {
        const QByteArray utf8 = c.stored.toUtf8();
        EXPECT_EQ(typedlength::ofStored(QUtf8StringView(utf8)), c.typed) << c.stored.toStdString();
    }
}

class TypedLengthSql : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.create({"CREATE TABLE G (G1 IDENTITY, G2 TEXT(3) WITH COMP NULL)"}));
        cn.open(db.path);
    }
    Variant single(const QString& sql) { return cn.query(sql)->value(0, 0); }

    TempDatabase db;
    Connection cn;
};

TEST_F(TypedLengthSql, LengthCountsTypedCharactersOfTextsAndKeepsTheEnginesRulesForTheRest) {
    EXPECT_EQ(single("SELECT length(\"\u0125n\u00E8\u00B0\uE000\u00FE\")"), Variant::fromInt32(2));
    EXPECT_EQ(single("SELECT length(12345)"), Variant::fromInt32(5));
    EXPECT_EQ(single("SELECT length(-1.5)"), Variant::fromInt32(4));
    EXPECT_EQ(single("SELECT length(zeroblob(3))"), Variant::fromInt32(3));
    EXPECT_TRUE(single("SELECT length(NULL)").isNull());
    EXPECT_EQ(single("SELECT length(\"\")"), Variant::fromInt32(0));
    EXPECT_EQ(single("SELECT length(char(97, 98, 0, 99))"), Variant::fromInt32(2)); // up to the NUL
}

TEST(TypedLengthUtf16, AFileThatKeepsItsTextsAsUtf16CountsTheSame) {
    TempDatabase db;
    ASSERT_TRUE(db.dir.isValid());
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.path.toUtf8().constData(), &raw), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(raw, "PRAGMA encoding = 'UTF-16le'; CREATE TABLE T (x TEXT)", nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(raw);
    Connection cn;
    cn.open(db.path);
    EXPECT_EQ(cn.query("SELECT length(\"\u0125n\u00E8\u00B0\uE000\u00FE\")")->value(0, 0), Variant::fromInt32(2));
    EXPECT_EQ(cn.query("SELECT length('abc')")->value(0, 0), Variant::fromInt32(3));
}

TEST_F(TypedLengthSql, AWidthCheckHoldsTypedCharacters) {
    // Stored forms of three typed characters, each longer than three.
    for (const QString stored : {"\uE000\u00FE\uE000\u00FE\uE000\u00FF", "\u0125abc\u0125def\u0125ghi"})
        EXPECT_NO_THROW(cn.execute("INSERT INTO G (G2) VALUES (\"" + stored + "\")")) << stored.toStdString();
    for (const QString stored : {"abcd", "\uE000\u00FEabc", "\u0125abcxyz"}) {
        try {
            cn.execute("INSERT INTO G (G2) VALUES (\"" + stored + "\")");
            ADD_FAILURE() << "stored " << stored.toStdString();
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), SQLITE_CONSTRAINT_CHECK);
            EXPECT_EQ(error.description(), "CHECK constraint failed: length(G2) <= 3");
        }
    }
    EXPECT_EQ(single("SELECT COUNT(*) FROM G"), Variant::fromInt32(2));
}

} // namespace
