/*
 * Tests jetsql::translate, which rewrites Jet SQL statements as SQLite statements and moves quoted
 * text literals out into bind values, and jetsql::maskLiterals, which hides only the literals that
 * belong to password columns. Each parameterized case pairs an input with its expected output, and
 * PrintTo makes gtest label a case by its Jet text. The translation cases show the rules: DELETE *
 * loses its star, IDENTITY becomes an autoincrement primary key, TEXT(n) WITH COMP becomes a
 * case-insensitive column with a length check, and names starting with a digit get double quotes.
 * An unterminated literal makes translate throw DbError, while masking still hides it.
 */
#include "platform/dberror.h"
#include "platform/jetsql.h"

#include <gtest/gtest.h>

namespace {

// One translation rule: the Jet input, the expected SQLite text, and the bind values in the order
// their ? placeholders appear.
struct TranslationCase {
    const char* jet;
    const char* sqlite;
    // Empty when the statement has no text literal; numbers such as 12, -3 or 1.5 stay inline in
    // the SQL.
    QStringList binds;
};

// Without this overload gtest prints the struct as raw bytes; the Jet text names the failing case
// instead.
void PrintTo(const TranslationCase& c, std::ostream* os) {
    *os << c.jet;
}

class JetTranslation : public testing::TestWithParam<TranslationCase> {};

TEST_P(JetTranslation, GivesTheSQLiteStatement) {
    const TranslationCase& c = GetParam();
    const jetsql::Translation t = jetsql::translate(QString::fromUtf8(c.jet));
    EXPECT_EQ(t.sql, QString::fromUtf8(c.sqlite));
    // A doubled quote inside either kind of literal becomes one, so 'O''Neil' binds as O'Neil.
    EXPECT_EQ(t.binds, c.binds);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, JetTranslation,
    testing::Values(
        TranslationCase{"DELETE * FROM M WHERE M1 = 12 AND M2 = 3", "DELETE FROM M WHERE M1 = 12 AND M2 = 3", {}},
        TranslationCase{"CREATE TABLE G (G1 IDENTITY, G2 TEXT(125) WITH COMP NULL, G3 INT NULL)",
                        "CREATE TABLE G (G1 INTEGER PRIMARY KEY AUTOINCREMENT, G2 TEXT COLLATE NOCASE CHECK "
                        "(length(G2) <= 125) NULL, G3 INT NULL)",
                        {}},
        TranslationCase{"ALTER TABLE A ADD COLUMN A45 TEXT(250) WITH COMP NULL",
                        "ALTER TABLE A ADD COLUMN A45 TEXT COLLATE NOCASE CHECK (length(A45) <= 250) NULL",
                        {}},
        TranslationCase{"ALTER TABLE E ADD E25 TEXT(250) WITH COMPRESSION",
                        "ALTER TABLE E ADD E25 TEXT COLLATE NOCASE CHECK (length(E25) <= 250)",
                        {}},
        TranslationCase{"ALTER TABLE A ADD COLUMN A1 MEMO WITH COMP NULL",
                        "ALTER TABLE A ADD COLUMN A1 TEXT COLLATE NOCASE NULL",
                        {}},
        // Column codes of table O begin with the digit zero, some are digits only.
        TranslationCase{"CREATE TABLE O (O1 TEXT(45) WITH COMP NULL, 09 TEXT(45) WITH COMP NULL, 010 INT NULL)",
                        "CREATE TABLE O (O1 TEXT COLLATE NOCASE CHECK (length(O1) <= 45) NULL, \"09\" TEXT COLLATE "
                        "NOCASE CHECK (length(\"09\") <= 45) NULL, \"010\" INT NULL)",
                        {}},
        TranslationCase{
            "SELECT 2ndName FROM X WHERE 2ndName = 5", "SELECT \"2ndName\" FROM X WHERE \"2ndName\" = 5", {}},
        TranslationCase{"INSERT INTO G (G3, G2) VALUES (0, \"All\")", "INSERT INTO G (G3, G2) VALUES (0, ?)", {"All"}},
        TranslationCase{"UPDATE E SET E6 = 'O''Neil', E11 = \"say \"\"hi\"\"\" WHERE E3 = -3",
                        "UPDATE E SET E6 = ?, E11 = ? WHERE E3 = -3",
                        {"O'Neil", "say \"hi\""}},
        // Outside a definition the type words are names like any other.
        TranslationCase{"SELECT TEXT, MEMO FROM T WHERE V = 1.5", "SELECT TEXT, MEMO FROM T WHERE V = 1.5", {}},
        TranslationCase{"SELECT N.G2 , E.* FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)",
                        "SELECT N.G2 , E.* FROM E E, G N, M M WHERE (E.E3 = M.M1) AND (M.M2 = N.G1)",
                        {}}));

// translate throws instead of returning partial SQL when a "..." literal never closes.
TEST(JetTranslation, UnterminatedTextFails) {
    EXPECT_THROW(jetsql::translate("UPDATE E SET E6 = \"open"), DbError);
}

// A maskLiterals input and the expected text, with password values replaced by *** inside their
// original quotes.
struct MaskCase {
    const char* jet;
    const char* traced;
};

void PrintTo(const MaskCase& c, std::ostream* os) {
    *os << c.jet;
}

class JetMasking : public testing::TestWithParam<MaskCase> {};

TEST_P(JetMasking, HidesOnlyThePasswordValues) {
    // Only these two column names count as passwords; the predicate receives the column name
    // paired with each literal.
    const auto isPassword = [](const QString& column) { return column == "E15" || column == "A63"; };
    EXPECT_EQ(jetsql::maskLiterals(QString::fromUtf8(GetParam().jet), isPassword),
              QString::fromUtf8(GetParam().traced));
}

// A literal is masked when a password column stands on either side of a comparison, even with a
// table prefix as in E.E15. An empty '' is masked too. In an INSERT, a value is matched to its
// column by position, and a comma inside the value does not count as a separator. A literal whose
// text is E15 stays unmasked, and an unterminated literal is masked and closed.
INSTANTIATE_TEST_SUITE_P(Columns, JetMasking,
                         testing::Values(MaskCase{"UPDATE E SET E6 = \"Ann\", E15 = \"secret\" WHERE E3 = 4",
                                                  "UPDATE E SET E6 = \"Ann\", E15 = \"***\" WHERE E3 = 4"},
                                         MaskCase{"UPDATE A SET A63=\"pw\" WHERE A7 = \"id\"",
                                                  "UPDATE A SET A63=\"***\" WHERE A7 = \"id\""},
                                         MaskCase{"SELECT * FROM E WHERE E.E15 <> '' AND \"x\" = E15",
                                                  "SELECT * FROM E WHERE E.E15 <> '***' AND \"***\" = E15"},
                                         MaskCase{"INSERT INTO E (E6, E15, E1) VALUES (\"Ann\", \"pw, with comma\", 2)",
                                                  "INSERT INTO E (E6, E15, E1) VALUES (\"Ann\", \"***\", 2)"},
                                         MaskCase{"INSERT INTO G (G3, G2) VALUES (0, \"E15\")",
                                                  "INSERT INTO G (G3, G2) VALUES (0, \"E15\")"},
                                         MaskCase{"UPDATE E SET E15 = \"unterminated", "UPDATE E SET E15 = \"***\""}));

} // namespace
