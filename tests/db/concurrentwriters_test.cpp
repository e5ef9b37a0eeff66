#include "platform/connection.h"
#include "platform/dberror.h"
#include "support/sqlitefixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

qint32 single(Connection& cn, const QString& sql) {
    return cn.query(sql)->value(0, 0).toInt32().value_or(-1);
}

// Several workstations write to one file at once: every statement succeeds and nothing is lost.
TEST(ConcurrentWriters, EveryStatementOfEveryProcessLands) {
    constexpr int kWriters = 8;
    constexpr int kStatements = 300;
    TempDatabase db;
    const QString& path = db.path;
    ASSERT_TRUE(db.create(sharedTablesSchema()));

    std::vector<std::unique_ptr<QProcess>> writers;
    for (int w = 1; w <= kWriters; ++w) {
        auto process = std::make_unique<QProcess>();
        process->start(BREVANTIX_SQLWRITER, {path, QString::number(w), QString::number(kStatements)});
        writers.push_back(std::move(process));
    }
    for (auto& process : writers) {
        ASSERT_TRUE(process->waitForFinished(240000));
        EXPECT_EQ(process->exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
        EXPECT_EQ(process->readAllStandardOutput().trimmed(), QByteArray("300 300"));
    }

    Connection cn;
    cn.open(path);
    EXPECT_EQ(single(cn, "SELECT COUNT(*) FROM N"), kWriters * kStatements * 2 / 3);
    EXPECT_EQ(single(cn, "SELECT COUNT(*) FROM N WHERE N5 = 1"), kWriters * kStatements / 3);
    EXPECT_EQ(single(cn, "SELECT COUNT(*) FROM (SELECT DISTINCT N2, N8 FROM N)"), kWriters * kStatements * 2 / 3);
    EXPECT_EQ(cn.query("PRAGMA integrity_check")->value(0, 0), Variant("ok"));
}

// Many workstations posting notes to three recipients without pause: each one waits its turn, none fails, and
// every note is stored whole.
TEST(ConcurrentWriters, ThirtyTwoPostersWithoutPauseAllGetThrough) {
    constexpr int kPosters = 32;
    constexpr int kNotes = 20;
    TempDatabase db;
    ASSERT_TRUE(db.create(sharedTablesSchema()));
    std::vector<std::unique_ptr<QProcess>> posters;
    for (int w = 1; w <= kPosters; ++w) {
        auto process = std::make_unique<QProcess>();
        process->start(BREVANTIX_SQLWRITER, {db.path, QString::number(w), QString::number(kNotes), "notes"});
        posters.push_back(std::move(process));
    }
    for (auto& process : posters) {
        ASSERT_TRUE(process->waitForFinished(240000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    Connection cn;
    cn.open(db.path);
    EXPECT_EQ(single(cn, "SELECT COUNT(*) FROM N"), kPosters * kNotes * 3);
    EXPECT_EQ(single(cn, "SELECT COUNT(*) FROM (SELECT N2, N4 FROM N GROUP BY N2, N4 HAVING COUNT(*) = 3)"),
              kPosters * kNotes);
}

// One workstation writes now and then while fifteen others store notes one after another without pause, each
// asking for the file again the moment it let it go: every statement of the one gets its turn within a short lock
// wait, counted over all its tries, and the others go on writing meanwhile.
TEST(ConcurrentWriters, AWaitingWriterGetsItsTurnWhileOthersKeepWriting) {
    constexpr int kHammers = 15;
    constexpr int kLockWaitMs = 1500;
    constexpr int kStatements = 10;
    TempDatabase db;
    ASSERT_TRUE(db.create(sharedTablesSchema()));
    const QString stop = db.file("stop");
    std::vector<std::unique_ptr<QProcess>> hammers;
    for (int w = 1; w <= kHammers; ++w) {
        auto process = std::make_unique<QProcess>();
        process->start(BREVANTIX_SQLWRITER, {db.path, QString::number(w), stop, "hammer"});
        hammers.push_back(std::move(process));
    }
    Connection cn;
    cn.open(db.path);
    const QDeadlineTimer started(60000);
    while (single(cn, "SELECT COUNT(DISTINCT N2) FROM N") < kHammers && !started.hasExpired())
        QThread::msleep(10);
    ASSERT_EQ(single(cn, "SELECT COUNT(DISTINCT N2) FROM N"), kHammers) << "not every writer is writing";

    const qint32 othersBefore = single(cn, "SELECT COUNT(*) FROM N");
    cn.setLockWait(kLockWaitMs);
    int landed = 0;
    for (int i = 0; i < kStatements; ++i) {
        // Never the one that just let the lock go: each statement finds it taken.
        QThread::msleep(50);
        QElapsedTimer waited;
        waited.start();
        try {
            cn.execute(QString("INSERT INTO N (N2, N8, N5, N4) VALUES (0, %1, 0, \"waited\")").arg(i));
            ++landed;
        } catch (const DbError& error) {
            ADD_FAILURE() << "statement " << i << ": " << error.description().toStdString();
        }
        // A try under way when the wait runs out may end a little later; a wait counted afresh at each try far later.
        EXPECT_LT(waited.elapsed(), kLockWaitMs + 1000) << "statement " << i;
    }
    cn.setLockWait(Connection::kBusyTimeoutMs);
    EXPECT_EQ(landed, kStatements);
    EXPECT_GT(single(cn, "SELECT COUNT(*) FROM N WHERE N2 > 0"), othersBefore) << "the others stopped writing";

    ASSERT_TRUE(QFile(stop).open(QIODevice::WriteOnly));
    for (auto& process : hammers) {
        ASSERT_TRUE(process->waitForFinished(120000));
        EXPECT_EQ(process->exitCode(), 0) << process->readAllStandardError().toStdString();
    }
    EXPECT_EQ(single(cn, "SELECT COUNT(*) FROM N WHERE N2 = 0"), landed);
}

} // namespace
