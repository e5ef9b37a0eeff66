/*
 * Checks validateDatabaseFile, which reads the settings row of table A from a file. When it
 * accepts the file, it copies the identity, version, splash screen and user profile into
 * gobjDBAdmin. An empty creation date is stamped with the clock's time once. A file not set for
 * peer-to-peer mode is refused with a single warning box, and every other refusal is silent. The
 * fixture saves gobjDBAdmin, sends boxes to a recorder and seeds a previous identity that each
 * refusal must leave unchanged.
 */
#include "db/filecheck.h"
#include "db/modBrevantixGets.h"
#include "db/settingsrow.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "session/classDBAdmin.h"
#include "support/builtdatabase.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"
#include "support/tracerecorder.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>
#include <sqlite3.h>

namespace {

class FileCheckTest : public testing::Test {
protected:
    void SetUp() override {
        // Copied so TearDown can restore the global settings that an accepted file overwrites.
        saved = gobjDBAdmin;
        setBoxService(&boxes);
        // A previous identity, which a refused file must leave alone.
        gobjDBAdmin.strDatabaseID = "PREVIOUS";
        gobjDBAdmin.strDBName = "Previous";
        gobjDBAdmin.strDBDate = "01/01/2020";
    }
    void TearDown() override {
        // Detached before the recorder it points to is destroyed with the fixture.
        setBoxService(nullptr);
        gobjDBAdmin = saved;
    }

    void expectIdentityUnchanged() const {
        EXPECT_EQ(gobjDBAdmin.strDatabaseID, "PREVIOUS");
        EXPECT_EQ(gobjDBAdmin.strDBName, "Previous");
        EXPECT_EQ(gobjDBAdmin.strDBDate, "01/01/2020");
    }

    // The settings row's A6 as the file holds it, decoded.
    QString storedCreationDate() const {
        Connection file;
        file.open(db.path);
        // Reads through a connection of its own and decodes with A6's field id, so the result is
        // the file's value and not gobjDBAdmin's.
        return decodeFromDB(file.query("SELECT A6 FROM A")->value(0, 0), fieldA6.lngID).toString();
    }

    DictionaryDefaultsGuard defaults;
    classDBAdmin saved;
    BoxRecorder boxes;
    BuiltDatabase db;
};

TEST_F(FileCheckTest, ANewFileIsAcceptedAndGivesItsIdentity) {
    SettingsRow row;
    row.version = "2.0.1";
    row.minClientVersion = "2.0.0";
    // A profile whose AutoDelete number (position 16) differs from the built-in one.
    QStringList profile = getDefaultUserProfile().split('$');
    profile[16] = "77";
    ASSERT_TRUE(db.build(&row));
    // A60 of 0 and A61 of 7 come back as the splash screen switched off and splash screen number
    // 7.
    ASSERT_TRUE(db.execute({"UPDATE A SET " + sqlAssignment(fieldA1, sqlText(fieldA1, profile.join('$'))) + ", " +
                            sqlAssignment(fieldA60, sqlBare(fieldA60, Variant::fromInt16(0))) + ", " +
                            sqlAssignment(fieldA61, sqlBare(fieldA61, Variant::fromInt16(7)))}));

    TraceRecorder trace;
    EXPECT_TRUE(validateDatabaseFile(db.path));
    EXPECT_TRUE(boxes.messages.isEmpty());
    // An accepted file whose date is already set is read with one query and nothing written.
    EXPECT_EQ(trace.texts, QStringList({"SELECT * FROM A"}));
    EXPECT_EQ(gobjDBAdmin.strDatabaseID, row.databaseID);
    EXPECT_EQ(gobjDBAdmin.strDBName, row.name);
    EXPECT_EQ(gobjDBAdmin.strDBDate, row.created);
    EXPECT_EQ(gobjDBAdmin.strDBVersion, "2.0.1");
    EXPECT_EQ(gobjDBAdmin.strMinClientVersion, "2.0.0");
    EXPECT_FALSE(gobjDBAdmin.mbSplashScreen);
    EXPECT_EQ(gobjDBAdmin.lngSplashScreenNumber, 7);
    EXPECT_EQ(gobjDBAdmin.strDefaultUserProfile, profile.join('$'));
    // The AutoDelete number of the accepted profile becomes fieldE20's default.
    EXPECT_EQ(fieldE20.varDefaultValue.toInt32(), 77);
}

TEST_F(FileCheckTest, AnEmptyCreationDateIsStampedOnce) {
    SettingsRow row;
    row.created.clear();
    ASSERT_TRUE(db.build(&row));
    // A second database's row in the same table stays as it is.
    SettingsRow other;
    other.databaseID = "OTHER";
    other.created.clear();
    ASSERT_TRUE(db.execute({settingsRowInsert(other)}));

    FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(16, 7, 8)));
    setClock(&clock);
    TraceRecorder trace;
    const bool first = validateDatabaseFile(db.path);
    // Moving the clock an hour between checks would show in the date if the second check stamped
    // again.
    clock.advanceSeconds(3600);
    const QStringList firstTrace = trace.texts;
    trace.texts.clear();
    const bool second = validateDatabaseFile(db.path);
    setClock(nullptr);

    EXPECT_TRUE(first);
    ASSERT_EQ(firstTrace.size(), 2);
    EXPECT_TRUE(firstTrace[1].startsWith("UPDATE A SET A6 = \"")) << firstTrace[1].toStdString();
    EXPECT_TRUE(firstTrace[1].endsWith("\" WHERE A7 = \"***\"")); // the id is a secret
    // The stamp is the fixed clock's time in month/day/year form with a 12-hour clock.
    EXPECT_EQ(storedCreationDate(), "05/06/2024 04:07:08 PM");
    // The other database's row keeps its empty date, so exactly one blank remains.
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM A WHERE A6 IS NULL OR A6 = ''"), "1");

    EXPECT_TRUE(second);
    EXPECT_EQ(trace.texts, QStringList({"SELECT * FROM A"}));
    // The second check only reads the stored stamp back.
    EXPECT_EQ(gobjDBAdmin.strDBDate, "05/06/2024 04:07:08 PM");
}

TEST_F(FileCheckTest, AStampThatCannotBeWrittenRefusesTheFile) {
    SettingsRow row;
    row.created.clear();
    ASSERT_TRUE(db.build(&row));
    {
        Connection file;
        file.open(db.path);
        // A trigger that aborts every update on A makes the stamp fail, and the file is then
        // refused with no box.
        ASSERT_EQ(sqlite3_exec(file.handle(),
                               "CREATE TRIGGER readonly BEFORE UPDATE ON A BEGIN SELECT RAISE(ABORT, "
                               "'read-only'); END",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
    }
    EXPECT_FALSE(validateDatabaseFile(db.path));
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(FileCheckTest, ANonPeerToPeerDatabaseIsRefusedWithOneWarning) {
    SettingsRow row;
    row.mode = 0;
    row.name = "Branch \"B\"";
    ASSERT_TRUE(db.build(&row));
    EXPECT_FALSE(validateDatabaseFile(db.path));
    ASSERT_EQ(boxes.messages.size(), 1);
    // The quotes in the name go into the warning as they stand.
    EXPECT_EQ(boxes.messages[0].text, "The database, \"Branch \"B\"\", is not set for peer-to-peer mode.");
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::OK);
    EXPECT_EQ(boxes.messages[0].title, appTitle());
    expectIdentityUnchanged();
}

TEST_F(FileCheckTest, OtherRefusalsAreSilentAndChangeNothing) {
    const QString missing = db.dir.filePath("none.dat");
    const QString text = db.dir.filePath("notes.txt");
    const QString bare = db.dir.filePath("bare.dat");
    const QString noRow = db.dir.filePath("norow.dat");
    const QString noID = db.dir.filePath("noid.dat");
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write(QByteArray(2048, 'n'));
    notes.close();
    ASSERT_TRUE(createEmptyDatabase(bare));
    // A table A with no settings row in it.
    ASSERT_TRUE(createDatabase(noRow, {"CREATE TABLE A (A7 TEXT(25) WITH COMP NULL, A62 INT NULL)"}));
    SettingsRow row;
    // A settings row whose database id is empty.
    row.databaseID.clear();
    ASSERT_TRUE(db.build(&row));
    ASSERT_TRUE(QFile::copy(db.path, noID));

    // Each is refused: a missing file, a text file, an empty database, a table A without a row,
    // and a row without an id.
    for (const QString& path : {missing, text, bare, noRow, noID}) {
        TraceRecorder trace;
        EXPECT_FALSE(validateDatabaseFile(path)) << path.toStdString();
        if (path == missing) {
            // A missing file is refused before any query runs.
            EXPECT_TRUE(trace.texts.isEmpty());
        }
    }
    EXPECT_TRUE(boxes.messages.isEmpty());
    expectIdentityUnchanged();
}

TEST_F(FileCheckTest, AFileAnotherClientIsWritingCanBeChecked) {
    ASSERT_TRUE(db.build());
    Connection other;
    other.open(db.path);
    // Another connection holds an uncommitted insert in an open transaction; the check must still
    // read the settings row and accept the file.
    other.beginTrans();
    other.execute("INSERT INTO G (G3, G2) VALUES (0, \"Sales\")");
    EXPECT_TRUE(validateDatabaseFile(db.path));
    other.rollbackTrans();
}

} // namespace
