/*
 * Tests ColumnReader on recordsets queried from a freshly built shared database, with
 * gbolSwapQuotes on and a BoxRecorder installed as the box service. The reader wraps a cursor.
 * repeated() and the call operator read the current row's field decoded, while stored() and
 * storedColumn() give the values as stored.
 */
#include "db/columnreader.h"
#include "db/dbconnection.h"
#include "db/runners.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/dberror.h"
#include "session/runstate.h"
#include "support/builtdatabase.h"

#include <gtest/gtest.h>

namespace {

class ColumnReaderTest : public testing::Test {
protected:
    void SetUp() override {
        setBoxService(&boxes);
        gbolSwapQuotes = true;
        ASSERT_TRUE(db.build());
        ASSERT_TRUE(connectSharedDatabase(db.path));
    }
    void TearDown() override {
        disconnectSharedDatabase();
        setBoxService(nullptr);
    }

    BoxRecorder boxes;
    BuiltDatabase db;
};

TEST_F(ColumnReaderTest, RepeatedTextsReadAsEachValueDoesAndShareOneText) {
    // A day twice, blanks to trim, a stored quote, a number and a null, each as its own row.
    const Recordset rows = querySQL(QStringLiteral(
        "SELECT '01/02/2004' AS B5 UNION ALL SELECT '01/02/2004' UNION ALL SELECT ' 01/03/2004  ' UNION ALL "
        "SELECT 'it' || char(254) || 's' UNION ALL SELECT 7 UNION ALL SELECT NULL"));
    Recordset cursor = rows.clone();
    ColumnReader read(cursor);
    QList<Variant> repeated;
    for (; !cursor.eof(); cursor.moveNext()) {
        // repeated() must equal the plain read of each row. It differs only in that equal values
        // share one text between rows.
        repeated << read.repeated(fieldB5);
        EXPECT_EQ(repeated.last(), read(fieldB5)) << "row " << repeated.size();
    }
    ASSERT_EQ(repeated.size(), 6);
    EXPECT_EQ(repeated[0].toString(), "01/02/2004");
    // The blanks around the second day are trimmed.
    EXPECT_EQ(repeated[2].toString(), "01/03/2004");
    EXPECT_EQ(repeated[3].toString(), "it's") << "quotes are swapped back";
    EXPECT_EQ(repeated[0].toString().constData(), repeated[1].toString().constData()) << "one text for both rows";
}

TEST_F(ColumnReaderTest, AStoredColumnGivesEachRowsValueAsStoredWhenAsked) {
    const Recordset rows =
        querySQL(QStringLiteral("SELECT 'a' || char(254) AS B7 UNION ALL SELECT 'b' UNION ALL SELECT 3"));
    Recordset cursor = rows.clone();
    ColumnReader read(cursor);
    // storedColumn gives the stored value of every row. The same column is returned for the
    // reader's whole life, however the cursor moves.
    const auto column = read.storedColumn(fieldB7);
    cursor.moveNext();
    EXPECT_EQ(read.storedColumn(fieldB7), column) << "one for the reader's life";
    EXPECT_EQ(column->at(2), Variant::fromInt32(3));
    EXPECT_EQ(column->at(0), Variant(QString("a") + QChar(0xFE))) << "as stored, not decoded";
    EXPECT_EQ(read.stored(fieldB7), Variant("b")) << "the reader's cursor stays where it was";
    // Index 3 lies past the three rows, so at() throws a DbError.
    EXPECT_THROW(column->at(3), DbError);
    EXPECT_THROW(read.storedColumn(fieldB8), DbError) << "a field the rows lack";
}

} // namespace
