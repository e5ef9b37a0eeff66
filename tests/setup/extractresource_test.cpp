/*
 * Writes resource 101 of type CUSTOM to a file and checks that it is byte for byte the embedded
 * template, an SQLite database with its application id, delete journal mode and no schema objects,
 * and that it can still be written. Wrong ids, wrong or empty types, missing directories and
 * existing files must each return nonzero and leave nothing new on disk.
 */
#include "setup/extractresource.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

namespace {

QByteArray readAll(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

TEST(ExtractResource, TemplateIsAnEmptyDatabaseOfTheProgram) {
    QTemporaryDir dir;
    const QString path = dir.filePath("new.dat");
    // Zero means the file was written.
    ASSERT_EQ(extractResourceToFile(101, "CUSTOM", path), 0);
    const QByteArray bytes = readAll(path);
    EXPECT_EQ(bytes, readAll(":/CUSTOM/101"));
    EXPECT_TRUE(bytes.startsWith("SQLite format 3"));

    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
                       "SELECT (SELECT application_id FROM pragma_application_id), "
                       "(SELECT journal_mode FROM pragma_journal_mode), "
                       "(SELECT count(*) FROM sqlite_master)",
                       -1, &st, nullptr);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    // The template carries this application id.
    EXPECT_EQ(sqlite3_column_int(st, 0), 0x42525658);
    EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)), "delete");
    // The template holds no tables, indexes or views.
    EXPECT_EQ(sqlite3_column_int(st, 2), 0);
    sqlite3_finalize(st);
    // The extracted file must be writable, not just readable.
    EXPECT_EQ(sqlite3_exec(db, "CREATE TABLE A (A2 INT NULL)", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

TEST(ExtractResource, FailuresCreateNothing) {
    QTemporaryDir dir;
    EXPECT_NE(extractResourceToFile(102, "CUSTOM", dir.filePath("a.dat")), 0);
    EXPECT_NE(extractResourceToFile(101, "OTHER", dir.filePath("b.dat")), 0);
    EXPECT_NE(extractResourceToFile(101, "", dir.filePath("c.dat")), 0);
    EXPECT_NE(extractResourceToFile(101, "CUSTOM", dir.filePath("missing/d.dat")), 0);
    // None of the four failures may leave a file, even an empty one.
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    QFile existing(dir.filePath("e.dat"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.write("keep");
    existing.close();
    // An existing file is refused rather than overwritten, and its bytes stay as they were.
    EXPECT_NE(extractResourceToFile(101, "CUSTOM", existing.fileName()), 0);
    EXPECT_EQ(readAll(existing.fileName()), QByteArray("keep"));
}
