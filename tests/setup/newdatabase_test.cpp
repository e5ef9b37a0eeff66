/*
 * Builds new database files through the setup code and checks the random database id and key list,
 * the column list of the settings row, the stored settings, the file permissions, and refusals of
 * a file some client still works on. Each test saves and restores the global admin settings and
 * database location, which creating and checking a file change. A table that cannot be created
 * must remove the half-made file.
 */
#include "db/filecheck.h"
#include "db/globalrecordsets.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/boxes.h"
#include "platform/connection.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "setup/newdatabase.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A settings-row value of a database file, decoded for its column.
QString stored(const QString& path, const classTableFields& field) {
    // Opens the file on its own connection and decodes the first row of table A with the column's
    // default coding.
    Connection file;
    file.open(path);
    return decodeFromDB(file.query("SELECT " + field.strName + " FROM A")->value(0, 0), field.lngID).toString();
}

class NewDatabaseTest : public testing::Test {
protected:
    void SetUp() override {
        buildDictionaryOnce();
        setBoxService(&boxes);
        savedAdmin = gobjDBAdmin;
        savedLocation = gobjMyPreferences.strDbLocation;
    }
    void TearDown() override {
        gcnDatabase.close();
        gobjMyPreferences.strDbLocation = savedLocation;
        gobjDBAdmin = savedAdmin;
        setBoxService(nullptr);
    }

    // An existing database file whose bytes must survive a refusal.
    QString existingDatabase() {
        // The file is created directly, not through createNewDatabase, so its bytes serve as the
        // untouched reference.
        const QString path = dir.filePath("held.dat");
        EXPECT_TRUE(createDatabase(path, {"CREATE TABLE T (X INT NULL)"}));
        return path;
    }

    DictionaryDefaultsGuard defaults;
    BoxRecorder boxes;
    classDBAdmin savedAdmin;
    QString savedLocation;
    QTemporaryDir dir;
};

TEST_F(NewDatabaseTest, SecretsAreDigitsAndCapitalsOfTheirLengthAndFreshEachTime) {
    // The id is 24 and the key list 240 digits or capital letters.
    static const QRegularExpression id("^[0-9A-Z]{24}$");
    static const QRegularExpression keys("^[0-9A-Z]{240}$");
    EXPECT_TRUE(id.match(newDatabaseID()).hasMatch());
    EXPECT_TRUE(keys.match(newKeyList()).hasMatch());
    // Two calls must not repeat an id or a key list.
    EXPECT_NE(newDatabaseID(), newDatabaseID());
    EXPECT_NE(newKeyList(), newKeyList());
}

TEST_F(NewDatabaseTest, TheSettingsRowNamesEveryColumnOnceInItsOrder) {
    NewDatabaseChoice choice;
    choice.strName = "Office";
    const QString sql = buildNewSettingsRow(choice, "ID", "KEYS");
    // The settings row names its columns in this fixed order.
    ASSERT_TRUE(sql.startsWith("INSERT INTO A (A26, A13, A28, A5, A18, A27, A23, A22, A12, A15, A16, A14, A7, A8, "))
        << sql.toStdString();
    EXPECT_TRUE(sql.endsWith(") ")); // a blank after the last parenthesis
    // The text between the first '(' and the next ')' is the column list.
    const QString columns = sql.section('(', 1, 1).section(')', 0, 0);
    const QStringList list = columns.split(", ");
    // 63 names, all distinct, the last A73.
    EXPECT_EQ(list.size(), 63);
    EXPECT_EQ(QSet<QString>(list.begin(), list.end()).size(), 63);
    EXPECT_EQ(list.last(), "A73");
}

TEST_F(NewDatabaseTest, TwoDatabasesPassTheFileCheckAndDifferInIdAndKeyList) {
    NewDatabaseChoice choice;
    choice.strName = "  O'Brien Office  ";
    choice.intNotes = 0;
    choice.intBulletinBoard = 0;
    const QString first = dir.filePath("first.dat");
    const QString second = dir.filePath("second.dat");
    ASSERT_TRUE(createNewDatabase(first, choice));
    ASSERT_TRUE(createNewDatabase(second, choice));

    for (const QString& path : {first, second}) {
        EXPECT_TRUE(validateDatabaseFile(path));
        // Surrounding blanks are trimmed and the apostrophe is stored as typed.
        EXPECT_EQ(stored(path, fieldA8), "O'Brien Office"); // trimmed, the apostrophe kept
        EXPECT_EQ(stored(path, fieldA18), "0");
        EXPECT_EQ(stored(path, fieldA42), "0");
        EXPECT_EQ(stored(path, fieldA22), "1");
        EXPECT_EQ(stored(path, fieldA5), "1");
        EXPECT_EQ(stored(path, fieldA23), "1");
        EXPECT_EQ(stored(path, fieldA17), "17");
        EXPECT_EQ(stored(path, fieldA24), "15001");
    }
    // gobjDBAdmin holds the second file's id because it was checked last.
    EXPECT_EQ(gobjDBAdmin.strDatabaseID, stored(second, fieldA7)); // the file check read the new id
    EXPECT_NE(stored(first, fieldA7), stored(second, fieldA7));
    EXPECT_NE(stored(first, fieldA45), stored(second, fieldA45));
    // The full 240-character key list is stored.
    EXPECT_EQ(stored(first, fieldA45).size(), 240);
}

// The file holds the key list and the password verifiers: other local accounts may not read it.
TEST_F(NewDatabaseTest, TheNewFileIsForItsOwnerAndGroupOnly) {
    // Under umask 022 a file made with default permissions would not be group-writable, so 0660
    // shows the code sets the mode itself; the umask is put back before any assertion can leave
    // the test.
    const mode_t saved = umask(022);
    const QString path = dir.filePath("office.dat");
    const bool created = createNewDatabase(path, NewDatabaseChoice{"Office"});
    umask(saved);
    ASSERT_TRUE(created);
    struct stat info {};
    ASSERT_EQ(stat(path.toLocal8Bit().constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0660u);
}

TEST_F(NewDatabaseTest, AFileThatAClientWorksOnIsRefusedAndKept) {
    const QString held = existingDatabase();
    const QByteArray before = bytesOf(held);
    const NewDatabaseChoice choice;

    // Another client in the middle of a write.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open_v2(held.toUtf8().constData(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // BEGIN IMMEDIATE takes the write lock another client holds during a write.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    EXPECT_FALSE(createNewDatabase(held, choice));
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_EQ(bytesOf(held), before);

    // This client's own database, open or only chosen.
    gcnDatabase.open(held);
    // The database this client has open, or has only chosen as its location, is refused in the
    // same way.
    EXPECT_FALSE(createNewDatabase(held, choice));
    gcnDatabase.close();
    gobjMyPreferences.strDbLocation = held;
    EXPECT_FALSE(createNewDatabase(held, choice));
    EXPECT_EQ(bytesOf(held), before);

    // Nobody's any more: replaced.
    gobjMyPreferences.strDbLocation.clear();
    // Once the file is neither locked, open nor chosen, it is replaced by a new database that
    // passes the file check.
    EXPECT_TRUE(createNewDatabase(held, choice));
    EXPECT_TRUE(validateDatabaseFile(held));
}

TEST_F(NewDatabaseTest, AFailedTableRemovesTheHalfMadeFile) {
    const QString path = dir.filePath("broken.dat");
    const QString letter = tableB.strName;
    // A name with a blank cannot be created as a table; the name is put back before asserting so
    // later tests see the real dictionary.
    tableB.strName = "B B"; // the last table cannot be created
    const bool created = createNewDatabase(path, NewDatabaseChoice());
    tableB.strName = letter;
    EXPECT_FALSE(created);
    // The half-made file is removed, not left behind.
    EXPECT_FALSE(QFile::exists(path));
}

} // namespace
