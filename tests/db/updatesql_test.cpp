/*
 * Tests buildUpdateSQL, which edits an UPDATE statement kept as text. Mode 0 starts "UPDATE
 * <table> SET WHERE", 2 sets the condition, 1 adds or replaces one assignment, -1 removes one, and
 * any other mode only parses the statement and rebuilds it. The statement is split into table,
 * assignments and condition and then rebuilt, so quoted values never move a cut, and text that
 * cannot be split gives an empty string. countUpdateAssignments counts the assignments after SET.
 */
#include "db/updatesql.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

const QString kBase = QStringLiteral("UPDATE E SET WHERE E3 = 5");

// Mode 1 adds the assignment, or replaces it when the statement already sets that column.
QString set(const QString& sql, const QString& assignment) {
    return buildUpdateSQL(1, sql, assignment);
}

} // namespace

TEST(UpdateSQL, BuildsPieceByPiece) {
    // Mode 0 ignores the given statement and takes the third argument as the table name.
    const QString empty = buildUpdateSQL(0, QStringLiteral("ignored"), QStringLiteral("E"));
    EXPECT_EQ(empty, QStringLiteral("UPDATE E SET WHERE"));
    const QString withCondition = buildUpdateSQL(2, empty, QStringLiteral("E3 = 5"));
    EXPECT_EQ(withCondition, kBase);
    const QString one = set(withCondition, QStringLiteral("E4 = -1"));
    EXPECT_EQ(one, QStringLiteral("UPDATE E SET E4 = -1 WHERE E3 = 5"));
    // A new value for E4 replaces the old one in place, and E19 is appended after it.
    EXPECT_EQ(set(one, QStringLiteral("E4 = 0")), QStringLiteral("UPDATE E SET E4 = 0 WHERE E3 = 5"));
    EXPECT_EQ(set(one, QStringLiteral("E19 = 1")), QStringLiteral("UPDATE E SET E4 = -1, E19 = 1 WHERE E3 = 5"));
    // Column names match case-sensitively, so "e4=2" is appended rather than replacing E4, and it
    // is respaced as "e4 = 2". A bare column gets an empty value.
    EXPECT_EQ(set(one, QStringLiteral("e4=2")), QStringLiteral("UPDATE E SET E4 = -1, e4 = 2 WHERE E3 = 5"));
    EXPECT_EQ(set(one, QStringLiteral("E2")), QStringLiteral("UPDATE E SET E4 = -1, E2 =  WHERE E3 = 5"));
}

TEST(UpdateSQL, RemovesAssignments) {
    const QString two = QStringLiteral("UPDATE E SET E13 = 1, E11 = 2 WHERE E3 = 5");
    // Removal matches on the column alone and only in the same case. Removing the last assignment
    // leaves two blanks between SET and WHERE.
    const QString one = buildUpdateSQL(-1, two, QStringLiteral("E13"));
    EXPECT_EQ(one, QStringLiteral("UPDATE E SET E11 = 2 WHERE E3 = 5"));
    EXPECT_EQ(buildUpdateSQL(-1, two, QStringLiteral("e13")), two);
    const QString none = buildUpdateSQL(-1, one, QStringLiteral("E11 = 9"));
    EXPECT_EQ(none, QStringLiteral("UPDATE E SET  WHERE E3 = 5"));
    EXPECT_EQ(buildUpdateSQL(7, none, QString()), none); // the two-blank form parses back to the same parts
    EXPECT_EQ(set(none, QStringLiteral("E4 = 1")), QStringLiteral("UPDATE E SET E4 = 1 WHERE E3 = 5"));
    // A WHERE with no condition comes back with one blank after it.
    EXPECT_EQ(buildUpdateSQL(7, QStringLiteral("UPDATE E SET E4 = 1 WHERE"), QString()),
              QStringLiteral("UPDATE E SET E4 = 1 WHERE "));
}

TEST(UpdateSQL, MalformedStatementsGiveEmpty) {
    // Lowercase keywords, a missing WHERE, a missing UPDATE and an unclosed quote each give the
    // empty string.
    for (const QString& sql :
         {QString(), QStringLiteral("update e set where e3 = 5"), QStringLiteral("UPDATE E SET E4 = 1"),
          QStringLiteral("E SET E4 = 1 WHERE E3 = 5"), QStringLiteral("UPDATE E SET E2 = \"unclosed WHERE E3 = 5")})
        EXPECT_EQ(set(sql, QStringLiteral("E4 = 1")), QString()) << qPrintable(sql);
}

TEST(UpdateSQL, QuotedValuesNeverMoveACut) {
    // Each value hides a comma, a keyword, an equals sign or nothing at all inside double quotes,
    // and none of these may be taken as a separator.
    const QStringList hostile = {
        QStringLiteral("\"a, b, c\""), QStringLiteral("\"x WHERE E3 = 1\""), QStringLiteral("\"SET E4 = 0, UPDATE\""),
        QStringLiteral("\"=\""),       QStringLiteral("\"WHERE\""),          QStringLiteral("\"\""),
    };
    for (const QString& value : hostile) {
        const QString sql = set(kBase, QStringLiteral("E2 = ") + value);
        EXPECT_EQ(sql, QStringLiteral("UPDATE E SET E2 = ") + value + QStringLiteral(" WHERE E3 = 5"));
        const QString more = set(set(sql, QStringLiteral("E4 = 1")), QStringLiteral("E5 = ") + value);
        EXPECT_EQ(more, QStringLiteral("UPDATE E SET E2 = %1, E4 = 1, E5 = %1 WHERE E3 = 5").arg(value));
        EXPECT_EQ(buildUpdateSQL(-1, more, QStringLiteral("E2")),
                  QStringLiteral("UPDATE E SET E4 = 1, E5 = %1 WHERE E3 = 5").arg(value));
        EXPECT_EQ(set(more, QStringLiteral("E2 = 7")),
                  QStringLiteral("UPDATE E SET E2 = 7, E4 = 1, E5 = %1 WHERE E3 = 5").arg(value));
        // The quoted commas in E2 and E5 do not add to the count of 3.
        EXPECT_EQ(countUpdateAssignments(more), 3) << qPrintable(more);
    }
    // A condition with a quoted value keeps it whole.
    const QString quotedCondition = QStringLiteral("UPDATE G SET  WHERE G2 = \"SET = WHERE, x\"");
    // Keywords and commas inside the quoted condition leave the condition whole, and it holds no
    // assignments.
    EXPECT_EQ(set(quotedCondition, QStringLiteral("G3 = 1")),
              QStringLiteral("UPDATE G SET G3 = 1 WHERE G2 = \"SET = WHERE, x\""));
    EXPECT_EQ(countUpdateAssignments(quotedCondition), 0);
}

TEST(UpdateSQL, KeepsAtMostAHundredAssignments) {
    QString sql = kBase;
    // Fills the statement to the hundredth assignment, after which a new column is ignored but an
    // existing one can still be replaced.
    for (int n = 1; n <= 100; ++n)
        sql = set(sql, QStringLiteral("K%1 = %1").arg(n));
    EXPECT_TRUE(sql.contains(QStringLiteral(", K100 = 100 WHERE")));
    EXPECT_EQ(set(sql, QStringLiteral("K101 = 1")), sql);
    EXPECT_EQ(set(sql, QStringLiteral("K50 = x")), QString(sql).replace(QStringLiteral("K50 = 50"), "K50 = x"));
    // Beyond the hundredth, assignments are dropped at the next parse.
    const QString over = QString(sql).replace(QStringLiteral(" WHERE"), QStringLiteral(", K101 = 1 WHERE"));
    // A 101st assignment written into the text by hand is dropped when the statement is parsed
    // again.
    EXPECT_EQ(buildUpdateSQL(7, over, QString()), sql);
}

TEST(UpdateSQL, CountsAssignments) {
    EXPECT_EQ(countUpdateAssignments(kBase), 0);
    EXPECT_EQ(countUpdateAssignments(set(kBase, QStringLiteral("E4 = 1"))), 1);
    EXPECT_EQ(countUpdateAssignments(QString()), 0);
    // Without SET there is nothing to count. Lowercase keywords are still counted, although
    // buildUpdateSQL refuses them.
    EXPECT_EQ(countUpdateAssignments(QStringLiteral("E4 = 1, E5 = 2")), 0); // no SET
    EXPECT_EQ(countUpdateAssignments(QStringLiteral("update e set e4 = 1, e5 = 2")), 2);
}
