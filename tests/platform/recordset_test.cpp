/*
 * Exercises Recordset over a table G that the SQLite fixture creates, whose five rows get G1 ids 1
 * to 5 in insert order. Each test starts with a connection to the temporary database and a
 * recordset on SELECT * FROM G. The tests cover the filter language, one-column sorting, clones
 * that share rows but keep their own filter and cursor, keyed look-ups and cursor movement. They
 * also cover requery, disconnection and the closed state. Every failure surfaces as a thrown
 * DbError.
 */
#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/recordset.h"
#include "support/sqlitefixture.h"

#include <gtest/gtest.h>

namespace {

// Five groups: id, name, owner (the last one with no owner).
class RecordsetTest : public testing::Test {
protected:
    // The fifth row leaves G3 null and every row leaves G4 null; several filter, sort and look-up
    // cases depend on that.
    void SetUp() override {
        ASSERT_TRUE(
            db.create({"CREATE TABLE G (G1 IDENTITY, G2 TEXT(125) WITH COMP NULL, G4 TEXT(50) WITH COMP NULL, "
                       "G3 INT NULL)",
                       "INSERT INTO G (G3, G2) VALUES (0, \"All\")", "INSERT INTO G (G3, G2) VALUES (12, \"sales\")",
                       "INSERT INTO G (G3, G2) VALUES (-3, \"O'Neil's\")",
                       "INSERT INTO G (G3, G2) VALUES (12, \"Beta\")", "INSERT INTO G (G2) VALUES (\"Zeta\")"}));
        cn.open(path);
        rs.open(cn, "SELECT * FROM G");
    }

    // The G1 of every row from the cursor on.
    static QList<qint32> ids(Recordset& r) {
        QList<qint32> result;
        for (; !r.eof(); r.moveNext())
            result << r.field("G1").toInt32().value_or(0);
        return result;
    }

    TempDatabase db;
    const QString& path = db.path;
    Connection cn;
    Recordset rs;
};

struct FilterCase {
    const char* filter;
    QList<qint32> ids;
};

// Lets gtest name a failing parameter by its filter text.
void PrintTo(const FilterCase& c, std::ostream* os) {
    *os << c.filter;
}

class RecordsetFilterTest : public RecordsetTest, public testing::WithParamInterface<FilterCase> {};

TEST_P(RecordsetFilterTest, ShowsTheMatchingRows) {
    rs.setFilter(GetParam().filter);
    EXPECT_EQ(rs.recordCount(), GetParam().ids.size());
    EXPECT_EQ(ids(rs), GetParam().ids);
}

// Traced on the five rows: text comparisons ignore case, accept either quote and read a doubled
// quote as one. '12' against the integer G3 compares as the number. AND binds tighter than OR, so
// Zeta OR (12 AND sales) gives rows 2 and 5. Brackets may wrap a column name. Any comparison with
// a null fails, so row 5 is missing from G3 <> 12 and every G4 case is empty, and an empty filter
// shows all rows.
INSTANTIATE_TEST_SUITE_P(
    Syntax, RecordsetFilterTest,
    testing::Values(FilterCase{"G2 = 'All'", {1}}, FilterCase{"g2 = 'ALL'", {1}}, FilterCase{"G2 = \"SALES\"", {2}},
                    FilterCase{"G2 = 'O''Neil''s'", {3}}, FilterCase{"G3 = 12", {2, 4}}, FilterCase{"G3 = -3", {3}},
                    FilterCase{"G3 <> 12", {1, 3}}, FilterCase{"G3 < 0", {3}}, FilterCase{"G3 >= 0", {1, 2, 4}},
                    FilterCase{"G3 <= +0", {1, 3}}, FilterCase{"G2 > 'beta'", {2, 3, 5}},
                    FilterCase{"G3 = '12'", {2, 4}}, FilterCase{"G3 = 12 AND G2 = 'beta'", {4}},
                    FilterCase{"G2 = 'All' OR G2 = 'Zeta'", {1, 5}},
                    FilterCase{"G2 = 'Zeta' OR G3 = 12 AND G2 = 'sales'", {2, 5}},
                    FilterCase{"(G2 = 'Zeta' OR G3 = 12) AND G2 <> 'sales'", {4, 5}},
                    FilterCase{"G1 = 3 and (G3 = -3)", {3}}, FilterCase{"[G2] = 'Beta'", {4}},
                    FilterCase{"G4 = ''", {}}, FilterCase{"G4 <> 'x'", {}}, FilterCase{"", {1, 2, 3, 4, 5}}));

// Each text throws BadArgument: an unclosed quote, a missing operator, an unknown column, an
// unclosed bracket, a dangling AND, a bare word, trailing words and an unsupported operator. The
// earlier filter and its two rows stay in force throughout.
TEST_F(RecordsetTest, AFilterThatCannotBeReadFailsAndKeepsTheOldOne) {
    rs.setFilter("G3 = 12");
    for (const char* bad : {"G2 = 'open", "G2 'All'", "NoColumn = 1", "(G3 = 12", "G3 = 12 AND", "G3 = abc",
                            "G3 = 12 extra", "G3 LIKE 'x'"}) {
        try {
            rs.setFilter(bad);
            ADD_FAILURE() << bad;
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), DbError::BadArgument) << bad;
        }
    }
    EXPECT_EQ(rs.filter(), "G3 = 12");
    EXPECT_EQ(rs.recordCount(), 2);
}

// Nulls sort first ascending and so last descending, which puts row 5 after the rows with G3
// values in G3 DESC. A sort works within the current filter.
TEST_F(RecordsetTest, SortOrdersByOneColumnNullsFirst) {
    rs.setSort("G2 ASC");
    EXPECT_EQ(ids(rs), QList<qint32>({1, 4, 3, 2, 5}));
    rs.setSort("G3 DESC");
    EXPECT_EQ(ids(rs), QList<qint32>({2, 4, 1, 3, 5}));
    rs.setFilter("G3 = 12");
    rs.setSort("G2 DESC");
    EXPECT_EQ(ids(rs), QList<qint32>({2, 4}));
    // A direction other than ASC or DESC, or an unknown column, throws.
    EXPECT_THROW(rs.setSort("G2 UP"), DbError);
    EXPECT_THROW(rs.setSort("NoColumn ASC"), DbError);
    rs.setSort("");
    EXPECT_EQ(ids(rs), QList<qint32>({2, 4}));
}

// The clone ignores the source's filter and cursor: it shows all five rows from the first, while
// the source stays filtered on row 2. Refiltering or closing the clone leaves the source
// unchanged.
TEST_F(RecordsetTest, ClonesShareRowsButNotFilterOrCursor) {
    rs.moveNext();
    rs.setFilter("G3 = 12");
    Recordset clone = rs.clone();
    EXPECT_EQ(clone.recordCount(), 5);
    EXPECT_EQ(clone.field("G1"), Variant::fromInt32(1));
    clone.setFilter("G2 = 'Zeta'");
    EXPECT_EQ(rs.recordCount(), 2);
    EXPECT_EQ(rs.field("G1"), Variant::fromInt32(2));
    clone.close();
    EXPECT_EQ(rs.field("G2"), Variant("sales"));
}

// Each case compares lookUp with what a fresh clone filtered on key = value AND criteria shows
// first: that row's G2, or no value when no row qualifies. Row 6 holds the text 12 in G4, so G4 =
// 12 finds it, while G3 = 8 rules it out.
TEST_F(RecordsetTest, ALookUpByKeyFindsTheRowAFilteredCloneStandsOn) {
    cn.execute("INSERT INTO G (G3, G2, G4) VALUES (7, \"Texty\", \"12\")");
    rs.requery();
    // The recordset's own filter, sort and cursor play no part.
    rs.setFilter("G3 = 0");
    rs.setSort("G2 DESC");
    const struct {
        const char* key;
        double value;
        const char* criteria;
    } cases[] = {
        {"G3", 12, ""},       {"G3", 12, "G2 = 'BETA'"},
        {"g3", -3, ""},       {"G3", 12, "G2 = 'none'"},
        {"G3", 5, ""},        {"G1", 5, "G3 <> 0"},
        {"G1", 6, ""},        {"G4", 12, ""}, // texts compared as texts
        {"G4", 12, "G3 = 8"}, {"G2", 0, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + std::to_string(c.value) + " " + c.criteria);
        Recordset clone = rs.clone();
        clone.setFilter(
            QString("%1 = %2%3").arg(c.key).arg(c.value).arg(*c.criteria ? QString(" AND ") + c.criteria : QString()));
        const std::optional<Variant> expected = clone.eof() ? std::nullopt : std::optional(clone.field("G2"));
        EXPECT_EQ(rs.lookUp(c.key, c.value, c.criteria, "G2"), expected);
    }
    EXPECT_EQ(rs.lookUp("G1", 2, "", "G2"), Variant("sales"));
    // An unknown key column, an unknown result column and unreadable criteria each throw.
    EXPECT_THROW(rs.lookUp("G9", 1, "", "G2"), DbError);
    EXPECT_THROW(rs.lookUp("G1", 1, "", "G9"), DbError);
    EXPECT_THROW(rs.lookUp("G1", 1, "G2 ==", "G2"), DbError);

    // A requery's rows bring their own index.
    cn.execute("INSERT INTO G (G3, G2) VALUES (12, \"late\")");
    // The look-up reads the recordset's rows rather than the table, so the new row is found only
    // after requery.
    EXPECT_EQ(rs.lookUp("G3", 12, "G2 = 'late'", "G2"), std::nullopt);
    rs.requery();
    EXPECT_EQ(rs.lookUp("G3", 12, "G2 = 'late'", "G2"), Variant("late"));
    // The same look-up again after the columns moved reads them where they stand now.
    rs.close();
    rs.open(cn, "SELECT G4, G2, G3 FROM G");
    EXPECT_EQ(rs.lookUp("G3", 12, "G2 = 'late'", "G2"), Variant("late"));
    EXPECT_EQ(rs.lookUp("G3", 7, "", "G4"), Variant("12"));
    // Row 6 is the only row with G3 = 7, and its G2 is not 'late', so nothing comes back.
    EXPECT_EQ(rs.lookUp("G3", 7, "G2 = 'late'", "G4"), std::nullopt);
}

// move is relative to the current row and field(0) reads by position. Going past the end gives
// eof, where moveNext and field throw; going before the first row gives bof. A null cell reads as
// a null Variant, while an unknown name throws.
TEST_F(RecordsetTest, CursorMovesAndStopsAtTheEnds) {
    EXPECT_EQ(rs.field(0), Variant::fromInt32(1));
    rs.move(3);
    EXPECT_EQ(rs.field("G1"), Variant::fromInt32(4));
    rs.move(-2);
    EXPECT_EQ(rs.field("G1"), Variant::fromInt32(2));
    rs.move(10);
    EXPECT_TRUE(rs.eof());
    EXPECT_THROW(rs.moveNext(), DbError);
    EXPECT_THROW(rs.field("G1"), DbError);
    rs.moveFirst();
    rs.move(-1);
    EXPECT_TRUE(rs.bof());
    rs.moveFirst();
    EXPECT_THROW(rs.field("G9"), DbError);
    EXPECT_TRUE(rs.field("G4").isNull());
}

// The clone taken before the insert keeps five unfiltered rows; requery refreshes only rs and
// keeps its filter. Once the connection closes, requery throws and leaves the rows already read.
TEST_F(RecordsetTest, RequerySeesNewRowsAndKeepsTheFilter) {
    rs.setFilter("G3 = 12");
    Recordset clone = rs.clone();
    cn.execute("INSERT INTO G (G3, G2) VALUES (12, \"new\")");
    EXPECT_EQ(rs.recordCount(), 2);
    rs.requery();
    EXPECT_EQ(rs.recordCount(), 3);
    EXPECT_EQ(rs.filter(), "G3 = 12");
    EXPECT_EQ(clone.recordCount(), 5);
    cn.close();
    EXPECT_THROW(rs.requery(), DbError);
    EXPECT_EQ(rs.recordCount(), 3);
}

TEST_F(RecordsetTest, ADisconnectedResultOutlivesItsConnection) {
    // After disconnect the rows stay readable with the connection closed, but requery throws.
    rs.disconnect();
    cn.close();
    EXPECT_EQ(rs.recordCount(), 5);
    EXPECT_EQ(rs.field("G2"), Variant("All"));
    EXPECT_THROW(rs.requery(), DbError);
}

// While closed, reads, clone and setFilter throw, but the field list can be edited. Position 3 is
// G3, since SELECT * follows creation order, and the duplicate check ignores case. The
// argument-free open gives an empty recordset with those four fields. After that the field list is
// fixed and a second open throws.
TEST_F(RecordsetTest, AClosedRecordsetRefusesReadsButKeepsItsFields) {
    rs.close();
    EXPECT_EQ(rs.state(), Recordset::adStateClosed);
    EXPECT_THROW(rs.eof(), DbError);
    EXPECT_THROW(rs.clone(), DbError);
    EXPECT_THROW(rs.setFilter("G3 = 1"), DbError);
    EXPECT_EQ(rs.fieldCount(), 4);
    rs.deleteField(3);
    rs.appendField("X1");
    EXPECT_THROW(rs.appendField("x1"), DbError);
    rs.open();
    EXPECT_EQ(rs.fieldCount(), 4);
    EXPECT_EQ(rs.fieldName(3), "X1");
    EXPECT_TRUE(rs.eof());
    EXPECT_EQ(rs.recordCount(), 0);
    EXPECT_THROW(rs.appendField("X2"), DbError);
    EXPECT_THROW(rs.deleteField(0), DbError);
    EXPECT_THROW(rs.open(), DbError);

    // A recordset that was never opened starts closed with no fields.
    Recordset never;
    EXPECT_EQ(never.state(), Recordset::adStateClosed);
    EXPECT_EQ(never.fieldCount(), 0);
    EXPECT_THROW(never.eof(), DbError);
}

} // namespace
