/*
 * Tests createTable, which builds one lettered table in a database file through executeSQLOnFile;
 * each test traces the statements it runs and reads back the file's columns. A table starts with
 * one CREATE and grows by ALTER statements, and some tables also get a seed row or an index.
 * Column names and types come from the field dictionary that SetUp builds once. Later tests show
 * that an unknown letter runs nothing and that the first failed statement ends the build, keeping
 * what ran before it.
 */
#include "db/schema.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "support/builtdatabase.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"
#include "support/tracerecorder.h"
#include "util/debuglog.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class SchemaTest : public testing::Test {
protected:
    void SetUp() override {
        buildDictionaryOnce();
        ASSERT_TRUE(db.dir.isValid());
        // Each test gets a fresh file, which createEmptyDatabase leaves without tables.
        ASSERT_TRUE(createEmptyDatabase(db.path));
    }

    BuiltDatabase db;
};

TEST_F(SchemaTest, TableAIsOneCreateOfTenColumnsThenFiftyThreeAlters) {
    TraceRecorder trace;
    ASSERT_TRUE(createTable("A", db.path));
    // Fifty-four traced statements: the CREATE with ten columns, then one ALTER for each of the
    // remaining fifty-three.
    ASSERT_EQ(trace.texts.size(), 54);
    EXPECT_EQ(trace.texts[0], "CREATE TABLE A (A2 INT NULL, A3 INT NULL, A4 INT NULL, A5 INT NULL, A23 INT NULL, "
                              "A6 TEXT(25) WITH COMP NULL, A7 TEXT(25) WITH COMP NULL, A11 TEXT(25) WITH COMP NULL, "
                              "A20 INT NULL, A12 INT NULL)");
    EXPECT_EQ(trace.texts[1], "ALTER TABLE A ADD COLUMN A42 INT NULL");
    EXPECT_EQ(trace.texts[4], "ALTER TABLE A ADD COLUMN A45 TEXT(250) WITH COMP NULL");
    EXPECT_EQ(trace.texts[14], "ALTER TABLE A ADD COLUMN A1 MEMO WITH COMP NULL");
    EXPECT_EQ(trace.texts[53], "ALTER TABLE A ADD COLUMN A73 TEXT(25) WITH COMP NULL");

    // The sixty-three columns in the order the statements add them, which is not their numeric
    // order; A1, for example, comes twenty-fourth.
    const QStringList order = {
        "A2",  "A3",  "A4",  "A5",  "A23", "A6",  "A7",  "A11", "A20", "A12", "A42", "A43", "A44", "A45", "A46", "A48",
        "A47", "A49", "A50", "A51", "A52", "A53", "A54", "A1",  "A55", "A56", "A57", "A13", "A14", "A15", "A16", "A18",
        "A21", "A22", "A24", "A26", "A27", "A28", "A19", "A8",  "A17", "A40", "A41", "A39", "A25", "A58", "A59", "A60",
        "A61", "A62", "A67", "A68", "A65", "A63", "A64", "A70", "A72", "A71", "A69", "A76", "A74", "A75", "A73"};
    EXPECT_EQ(db.columns("A"), order);
}

TEST_F(SchemaTest, SmallTablesAndTheGroupSeedReadAsWritten) {
    TraceRecorder trace;
    ASSERT_TRUE(createTable("M", db.path));
    EXPECT_EQ(trace.texts, QStringList({"CREATE TABLE M (M1 INT NULL, M2 INT NULL)"}));

    trace.texts.clear();
    ASSERT_TRUE(createTable("G", db.path));
    // G1 is an IDENTITY column, so the seeded All row, which sets only G3 and G2, gets G1 1 and
    // leaves G4 NULL.
    EXPECT_EQ(trace.texts, QStringList({"CREATE TABLE G (G1 IDENTITY, G2 TEXT(125) WITH COMP NULL, G4 TEXT(50) WITH "
                                        "COMP NULL, G3 INT NULL)",
                                        "INSERT INTO G (G3, G2) VALUES (0, \"All\")"}));
    EXPECT_EQ(db.cell("SELECT G1 FROM G WHERE G2 = 'All' AND G3 = 0 AND G4 IS NULL"), "1");
    // The digit-led codes of table O are columns as they are spelled.
    ASSERT_TRUE(createTable("O", db.path));
    // These are positions seven to eleven of table O's column list.
    EXPECT_EQ(db.columns("O").mid(7, 5), QStringList({"09", "010", "011", "012", "013"}));
}

TEST_F(SchemaTest, TheFourteenTablesHoldExactlyTheDictionarysColumns) {
    TraceRecorder trace;
    for (const QString& letter : newDatabaseTableOrder())
        ASSERT_TRUE(createTable(letter, db.path)) << letter.toStdString();

    // A column name is one table letter followed by digits, or 0 followed by digits; other
    // dictionary entries are not columns.
    static const QRegularExpression column("^([AEMGHLNOPVWRCB]\\d+|0\\d+)$");
    QSet<QString> expected;
    // Every dictionary slot whose name looks like a column is expected, and the set comparison
    // also fails on any extra column.
    for (qint32 n = 1; n <= FieldRegistry::kSlots; ++n)
        if (const classTableFields* f = gobjFieldsByID.find(n); f && column.match(f->strName).hasMatch())
            expected << f->strName;
    QSet<QString> found;
    for (const QString& letter : newDatabaseTableOrder())
        for (const QString& name : db.columns(letter))
            found << name;
    EXPECT_EQ(found, expected);

    // Memo columns carry no width, whatever their descriptors say.
    const QString statements = trace.texts.join('\n');
    for (const char* memo : {"N4", "P17", "V5", "B7", "A1"})
        EXPECT_TRUE(statements.contains(QRegularExpression(QString("\\b") + memo + " MEMO WITH COMP NULL\\b"))) << memo;
    // Password columns as the dictionary sizes them: a verifier fits (the password clear tests store one).
    EXPECT_TRUE(statements.contains("E15 TEXT(50) WITH COMP NULL,"));
}

TEST_F(SchemaTest, TheMessageTablesComeWithAnIndexByRecipient) {
    TraceRecorder trace;
    ASSERT_TRUE(createTable("N", db.path));
    ASSERT_EQ(trace.texts.size(), 2);
    // The index follows the CREATE, and IF NOT EXISTS makes running it again on a file that
    // already has it harmless.
    EXPECT_EQ(trace.texts[1], "CREATE INDEX IF NOT EXISTS idxN8 ON N (N8)");
    for (const QString& letter : newDatabaseTableOrder())
        ASSERT_TRUE(letter == "N" || createTable(letter, db.path)) << letter.toStdString();
    Connection file;
    file.open(db.path);
    // Index names are joined in name order, and only N, P and V are expected to have one.
    const auto indexes = file.query("SELECT group_concat(name || ' ' || tbl_name, ', ') FROM "
                                    "(SELECT name, tbl_name FROM sqlite_master WHERE type = 'index' ORDER BY name)");
    EXPECT_EQ(indexes->value(0, 0), Variant("idxN8 N, idxP13 P, idxV11 V"));
}

TEST_F(SchemaTest, EveryTextColumnOfANewFileTakesTheEmptyText) {
    for (const QString& letter : newDatabaseTableOrder())
        ASSERT_TRUE(createTable(letter, db.path));
    Connection file;
    file.open(db.path);
    for (const QString& letter : newDatabaseTableOrder()) {
        const auto info = file.query("SELECT name FROM pragma_table_info('" + letter + "') WHERE type LIKE 'TEXT%'");
        for (qsizetype r = 0; r < info->rowCount; ++r) {
            const QString name = info->value(r, 0).toString();
            // Straight to the engine: "09" and its kind are digit-led names, which the dialect cannot name here.
            const QByteArray insert = ("INSERT INTO " + letter + " (\"" + name + "\") VALUES ('')").toUtf8();
            // Each TEXT column is filled alone with '' to show that no width or other check
            // refuses the empty text.
            EXPECT_EQ(sqlite3_exec(file.handle(), insert.constData(), nullptr, nullptr, nullptr), SQLITE_OK)
                << (letter + "." + name).toStdString();
        }
    }
}

TEST_F(SchemaTest, TheWelcomePostRunsFiveDaysIntoTheNextYearForGroupOne) {
    FixedClock clock(QDateTime(QDate(2023, 12, 29), QTime(14, 5, 31)));
    setClock(&clock);
    // createTable reads the clock for the welcome post, so the fixed clock is removed right after
    // the call, before an assertion could end the test with it still installed.
    const bool created = createTable("B", db.path); // no table G in this file
    setClock(nullptr);
    ASSERT_TRUE(created);

    Connection file;
    file.open(db.path);
    const auto rows = file.query("SELECT B4, B2, B5, B6, B3, B7, B8, B1 FROM B");
    ASSERT_EQ(rows->rowCount, 1);
    // B4 is the full time stamp, B5 the clock's day, and B6 five days on from it, which crosses
    // the year end; B3 and B1 are both 1.
    EXPECT_EQ(rows->value(0, 0).toString(), "12/29/2023 02:05:31 PM");
    EXPECT_EQ(rows->value(0, 1).toString(), "0");
    EXPECT_EQ(rows->value(0, 2).toString(), "12/29/2023");
    EXPECT_EQ(rows->value(0, 3).toString(), "01/03/2024");
    EXPECT_EQ(rows->value(0, 4).toString(), "1");
    EXPECT_EQ(rows->value(0, 7).toString(), "1");
    const QString subject = "Welcome to the Brevantix";
    // The subject and body are coded with their field IDs, so they are compared only after
    // decodeFromDB.
    EXPECT_NE(rows->value(0, 6).toString(), subject); // stored enciphered like any post
    EXPECT_EQ(decodeFromDB(rows->value(0, 6), fieldB8.lngID).toString(), subject);
    EXPECT_EQ(decodeFromDB(rows->value(0, 5), fieldB7.lngID).toString(),
              "Thank you for using the Brevantix.\r\n\r\nWe would also love to hear any feedback and suggestions "
              "you have for future software releases.\r\n\r\nAgain, thank you for using the Brevantix.");
}

TEST_F(SchemaTest, ALetterThatNamesNoTableRunsNothing) {
    const QString missing = db.dir.filePath("none.dat");
    TraceRecorder trace;
    // Lowercase, empty, two-letter, blank-led and unknown letters are all refused, on the existing
    // file and on the missing one.
    for (const char* letter : {"a", "b", "", "X", "AB", " A", "I"}) {
        EXPECT_FALSE(createTable(letter, db.path)) << letter;
        EXPECT_FALSE(createTable(letter, missing)) << letter;
    }
    EXPECT_TRUE(trace.texts.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(missing));
    EXPECT_TRUE(db.columns("A").isEmpty());
}

TEST_F(SchemaTest, AFailedCreateStopsBeforeTheSeed) {
    ASSERT_TRUE(createTable("G", db.path));
    TraceRecorder trace;
    EXPECT_FALSE(createTable("G", db.path));
    ASSERT_EQ(trace.texts.size(), 2);
    // The second CREATE fails, so the seed INSERT never runs and G keeps its single row.
    EXPECT_EQ(trace.texts[1], "executeSQLOnFile failed: 1    table G already exists");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM G"), "1");
    // A file that does not exist fails as well.
    EXPECT_FALSE(createTable("E", db.dir.filePath("none.dat")));
}

TEST_F(SchemaTest, AFailedAlterKeepsTheColumnsBeforeItAndTriesNoMore) {
    TraceRecorder trace;
    // Another workstation adds A54 between the runner's open and its statement.
    setDebugSink([&](const QString& entry) {
        // The text after the first ": " is the entry without its time stamp.
        trace.texts << entry.mid(entry.indexOf(": ") + 2);
        if (entry.endsWith("ADD COLUMN A54 TEXT(50) WITH COMP NULL"))
            db.execute({"ALTER TABLE A ADD COLUMN A54 TEXT(50) WITH COMP NULL"});
    });
    EXPECT_FALSE(createTable("A", db.path));
    ASSERT_GE(trace.texts.size(), 2);
    EXPECT_TRUE(trace.texts[trace.texts.size() - 2].endsWith("A54 TEXT(50) WITH COMP NULL"));
    EXPECT_EQ(trace.texts.last(), "executeSQLOnFile failed: 1    duplicate column name: A54");
    const QStringList columns = db.columns("A");
    // Twenty-three columns: the ten from the CREATE, the twelve ALTERs before A54, and A54 added
    // by the other connection; A1 would have come after it.
    EXPECT_EQ(columns.size(), 23);
    EXPECT_EQ(columns.last(), "A54");
    EXPECT_FALSE(columns.contains("A1"));
}

} // namespace
