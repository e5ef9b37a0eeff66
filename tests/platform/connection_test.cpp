#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/jetsql.h"
#include "support/sqlitefixture.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <cstdio>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

namespace {

class ConnectionTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.create({"CREATE TABLE G (G1 IDENTITY, G2 TEXT(5) WITH COMP NULL, G3 INT NULL)"}));
        cn.open(path);
    }

    qint32 failureNumber(const QString& jetSql) {
        try {
            cn.execute(jetSql);
        } catch (const DbError& error) {
            EXPECT_FALSE(error.description().isEmpty());
            return error.number();
        }
        return 0;
    }

    qint32 count(const QString& where = "") {
        const auto rows = cn.query("SELECT COUNT(*) AS C FROM G" + where);
        return rows->value(0, 0).toInt32().value_or(-1);
    }

    TempDatabase db;
    const QString& path = db.path;
    Connection cn;
};

TEST_F(ConnectionTest, OpenNeverCreatesAndRefusesWhatIsNoDatabase) {
    Connection other;
    const QString missing = db.file("missing.dat");
    EXPECT_THROW(other.open(missing), DbError);
    EXPECT_FALSE(QFile::exists(missing));

    for (const QByteArray& content : {QByteArray(), QByteArray("this is a text file, not a database\n")}) {
        const QString notDb = db.file("other.dat");
        QFile file(notDb);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        try {
            other.open(notDb);
            ADD_FAILURE() << "opened a file that is no database";
        } catch (const DbError& error) {
            EXPECT_EQ(error.number(), SQLITE_NOTADB);
        }
        EXPECT_EQ(other.state(), Connection::adStateClosed);
        EXPECT_EQ(QFile(notDb).size(), content.size());
    }
    EXPECT_THROW(other.open(db.dir.path()), DbError);
}

TEST_F(ConnectionTest, IsConfiguredForSharedFiles) {
    sqlite3_stmt* stmt = nullptr;
    const auto pragma = [&](const char* sql) {
        sqlite3_prepare_v2(cn.handle(), sql, -1, &stmt, nullptr);
        sqlite3_step(stmt);
        const QString value = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)));
        sqlite3_finalize(stmt);
        return value;
    };
    EXPECT_EQ(pragma("PRAGMA journal_mode"), "delete");
    EXPECT_EQ(pragma("PRAGMA synchronous"), "2");
    // A double-quoted name that is no column is an error, never a text.
    EXPECT_NE(sqlite3_prepare_v2(cn.handle(), "SELECT \"nothing\" FROM G", -1, &stmt, nullptr), SQLITE_OK);
    sqlite3_finalize(stmt);
}

TEST_F(ConnectionTest, TextWidthIsKeptAndComparisonsIgnoreCase) {
    cn.execute("INSERT INTO G (G3, G2) VALUES (0, \"Ébène\")");
    EXPECT_EQ(failureNumber("INSERT INTO G (G3, G2) VALUES (0, \"sixsix\")"), SQLITE_CONSTRAINT_CHECK);
    EXPECT_EQ(count(" WHERE G2 = 'éBÈNE'"), 1);
    EXPECT_EQ(count(" WHERE G2 = \"ebene\""), 0);
    // A literal stays a value whatever it holds.
    cn.execute("INSERT INTO G (G3, G2) VALUES (1, \"');--\")");
    EXPECT_EQ(count(" WHERE G2 = \"');--\""), 1);
}

TEST_F(ConnectionTest, FailuresCarryTheEngineNumber) {
    EXPECT_EQ(failureNumber("SELECT * FROM NoSuchTable"), SQLITE_ERROR);
    EXPECT_EQ(failureNumber("INSERT INTO G (G3) VALUES (1); DROP TABLE G"), SQLITE_ERROR);
    EXPECT_EQ(count(), 0);
    cn.close();
    EXPECT_EQ(failureNumber("DELETE * FROM G"), DbError::ObjectClosed);
}

// Another file put in the connection's place by a rename: reads go on from the file that is open; each refused
// write, run or bound, calls the moved handler, and no other failure does.
TEST_F(ConnectionTest, AWriteToAReplacedFileCallsTheMovedHandler) {
    int calls = 0;
    cn.setMovedHandler([&] { ++calls; });
    EXPECT_EQ(failureNumber("SELECT * FROM NoSuchTable"), SQLITE_ERROR);
    const QString copy = path + ".copy";
    ASSERT_TRUE(QFile::copy(path, copy));
    ASSERT_EQ(std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()), 0);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(failureNumber("INSERT INTO G (G3) VALUES (1)"), SQLITE_READONLY_DBMOVED);
    EXPECT_EQ(calls, 1);
    EXPECT_THROW(cn.executeBound("INSERT INTO G (G3) VALUES (?)", {QVariant(qlonglong(1))}), DbError);
    EXPECT_EQ(calls, 2);
}

TEST_F(ConnectionTest, TransactionsCommitAndRollBack) {
    cn.beginTrans();
    cn.execute("INSERT INTO G (G3, G2) VALUES (1, \"a\")");
    cn.rollbackTrans();
    EXPECT_EQ(count(), 0);

    cn.beginTrans();
    cn.execute("INSERT INTO G (G3, G2) VALUES (1, \"a\")");
    // Another connection cannot start writing while this transaction holds the file.
    Connection other;
    other.open(path);
    QElapsedTimer waited;
    waited.start();
    EXPECT_THROW(other.beginTrans(), DbError);
    EXPECT_GE(waited.elapsed(), Connection::kBusyTimeoutMs);
    cn.commitTrans();
    EXPECT_EQ(count(), 1);
    EXPECT_THROW(cn.commitTrans(), DbError);
}

// A write steps aside while another connection announces a longer wait for the lock, but an announcement whose
// owner never goes on (a hung workstation) holds it back only until it is seen to stand still or is reached.
TEST_F(ConnectionTest, AWriteStepsAsideForALongerWaitUntilItStandsStill) {
    LockTurns hung;
    hung.open(path);
    const int waitedMs = LockTurns::kAnnounceMs + LockTurns::kStepMs;
    hung.waited();
    QThread::msleep(waitedMs);
    hung.awaitTurn(Connection::kBusyTimeoutMs);

    // A lock wait far longer than the hung one's: a write stepping aside until that one goes on would run into it.
    constexpr int kLockWaitMs = 5000;
    cn.setLockWait(kLockWaitMs);
    QElapsedTimer stepped;
    stepped.start();
    cn.execute("INSERT INTO G (G3) VALUES (1)");
    EXPECT_GE(stepped.elapsed(), LockTurns::kAnnounceMs);
    EXPECT_LT(stepped.elapsed(), kLockWaitMs);
    EXPECT_EQ(count(), 1);
}

// Whatever a shared folder holds by the name of the lock turns' side file, the database opens at once and takes
// writes; a link there makes nothing where it points.
TEST_F(ConnectionTest, AnOddFileByTheSideFilesNameNeitherBlocksNorIsFollowed) {
    const QString side = path + "-turns";
    const QString pointedAt = db.file("elsewhere");
    const std::pair<const char*, std::function<bool()>> odd[] = {
        {"pipe", [&] { return ::mkfifo(QFile::encodeName(side).constData(), 0600) == 0; }},
        {"link", [&] { return QFile::link(pointedAt, side); }},
        {"folder", [&] { return QDir().mkdir(side); }},
    };
    cn.close();
    for (const auto& [name, make] : odd) {
        SCOPED_TRACE(name);
        QFile::remove(side);
        QDir().rmdir(side);
        ASSERT_TRUE(make());
        auto opened = std::async(std::launch::async, [&] {
            Connection other;
            other.open(path);
            other.execute("INSERT INTO G (G3) VALUES (1)");
        });
        if (opened.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
            ADD_FAILURE() << "the open blocked";
            // A writer at the pipe's other end lets the blocked open go on.
            QFile writer(side);
            writer.open(QIODevice::WriteOnly);
        }
        EXPECT_NO_THROW(opened.get());
        EXPECT_FALSE(QFile::exists(pointedAt));
    }
    cn.open(path);
    EXPECT_EQ(count(), 3);
}

// A value bound through a prepared shape is stored exactly as the same value written into the statement.
TEST_F(ConnectionTest, BoundValuesStoreWhatTheirLiteralsStore) {
    cn.execute("CREATE TABLE T (K INT, V MEMO NULL, N INT NULL, W TEXT(3) NULL)");
    const QString literals[] = {"\"plain\"",
                                "\"say \"\"hi\"\" it's\"",
                                "'it''s \"x\"'",
                                "\"\"",
                                "\"\u00e9\u20ac\U0001F600\"",
                                "42",
                                "-7",
                                "0",
                                "Null",
                                "null",
                                "9223372036854775807"};
    const QString shape = "INSERT INTO T (K, V, N) VALUES (?, ?, ?)";
    int key = 0;
    for (const QString& literal : literals) {
        const std::optional<QVariant> value = jetsql::literalValue(literal);
        ASSERT_TRUE(value) << literal.toStdString();
        cn.execute(QString("INSERT INTO T (K, V, N) VALUES (%1, %2, %2)").arg(++key).arg(literal));
        cn.executeBound(shape, {QVariant(qint64(-key)), *value, *value});
    }
    const auto rows = cn.query("SELECT a.K, typeof(a.V), a.V, typeof(a.N), a.N, typeof(b.V), b.V, typeof(b.N), b.N "
                               "FROM T a JOIN T b ON b.K = -a.K WHERE a.K > 0 ORDER BY a.K");
    ASSERT_EQ(rows->rowCount, key);
    for (int row = 0; row < key; ++row)
        for (int column = 1; column <= 4; ++column)
            EXPECT_EQ(rows->value(row, column), rows->value(row, column + 4)) << literals[row].toStdString();

    // Only what binds as it reads is taken.
    for (const char* other : {"\"open", "\"a\"b\"", "1.5", "99999999999999999999", "--1", "x", "Date()", "1 "})
        EXPECT_FALSE(jetsql::literalValue(other)) << other;

    // The kept statement still checks what it stores, and runs again after a failure.
    EXPECT_THROW(cn.executeBound("INSERT INTO G (G2, G3) VALUES (?, ?)", {QVariant("toolong"), QVariant(qint64(1))}),
                 DbError);
    cn.executeBound("INSERT INTO G (G2, G3) VALUES (?, ?)", {QVariant("ok"), QVariant(qint64(1))});
    EXPECT_EQ(count(" WHERE G2 = 'ok'"), 1);
    EXPECT_THROW(cn.executeBound("INSERT INTO G (G2) VALUES (\"x\")", {}), DbError) << "no literal in a shape";
    EXPECT_THROW(cn.executeBound("INSERT INTO G (G2) VALUES (?)", {}), DbError) << "a value for every marker";
    cn.close();
    cn.open(path);
    EXPECT_EQ(count(" WHERE G2 = 'ok'"), 1);
}

TEST_F(ConnectionTest, QueryReadsNumbersTextsAndNulls) {
    cn.execute("INSERT INTO G (G3, G2) VALUES (7, \"x\")");
    cn.execute("INSERT INTO G (G2) VALUES (\"y\")");
    const auto rows = cn.query("SELECT * FROM G");
    ASSERT_EQ(rows->rowCount, 2);
    EXPECT_EQ(rows->names, QStringList({"G1", "G2", "G3"}));
    EXPECT_EQ(rows->value(0, 0), Variant::fromInt32(1));
    EXPECT_EQ(rows->value(0, 1), Variant("x"));
    EXPECT_EQ(rows->value(0, 2), Variant::fromInt32(7));
    EXPECT_TRUE(rows->value(1, 2).isNull());
    EXPECT_EQ(rows->indexOf("g2"), 1);
}

} // namespace
