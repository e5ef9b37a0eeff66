/*
 * Tests the two table utilities on a freshly built file named by its path: dropTable removes a
 * table given by its single capital letter, and allowZeroLengthFields prepares a database for
 * empty texts. The trace recorder shows which statements actually reach the file.
 */
#include "db/tableremoval.h"
#include "support/builtdatabase.h"
#include "support/tracerecorder.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

TEST(DropTable, DropsOnlyAnExistingTableNamedByItsLetter) {
    BuiltDatabase db;
    ASSERT_TRUE(db.build());
    TraceRecorder trace;
    EXPECT_TRUE(dropTable("G", db.path));
    EXPECT_EQ(trace.texts, QStringList({"DROP TABLE G"}));
    EXPECT_TRUE(db.columns("G").isEmpty());

    // A second drop of the same table, or a drop on a path with no file, returns false.
    EXPECT_FALSE(dropTable("G", db.path)); // no longer there
    EXPECT_FALSE(dropTable("E", db.dir.filePath("none.dat")));
    trace.texts.clear();
    // Lowercase, empty, two-letter and unknown names are refused before any statement is traced,
    // and the other tables keep their columns and rows.
    for (const char* letter : {"g", "", "GG", "Z"})
        EXPECT_FALSE(dropTable(letter, db.path)) << letter;
    EXPECT_TRUE(trace.texts.isEmpty());
    EXPECT_EQ(db.columns("E").size(), 25);
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM B"), "1");
}

TEST(AllowZeroLengthFields, TrueForADatabaseFalseForAnythingElse) {
    BuiltDatabase db;
    ASSERT_TRUE(db.build());
    EXPECT_TRUE(allowZeroLengthFields(db.path));
    EXPECT_TRUE(allowZeroLengthFields(db.path)); // again: nothing to change
    // After the call, empty texts can be written to E2 and to the N columns.
    EXPECT_TRUE(db.execute({"UPDATE E SET E2 = \"\"", "INSERT INTO N (N4, N1) VALUES (\"\", \"\")"}));

    EXPECT_FALSE(allowZeroLengthFields(db.dir.filePath("none.dat")));
    QFile text(db.dir.filePath("notes.txt"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    // A plain text file of 4096 bytes is not a database, so the call returns false.
    EXPECT_FALSE(allowZeroLengthFields(text.fileName()));
}

} // namespace
