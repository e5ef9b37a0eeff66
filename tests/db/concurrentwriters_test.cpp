#include "platform/connection.h"
#include "platform/dberror.h"
#include "platform/lockturns.h"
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

// The notes of others stored after the moment given and before the row given, from the time each note's writer
// had the lock: "note N at MS".
int notesBetween(const RowTable& rows, qint64 sinceMs, qint64 beforeRow) {
    int notes = 0;
    for (qsizetype r = 0; r < rows.rowCount; ++r) {
        const qint64 had = rows.value(r, 3).toString().section(QStringLiteral(" at "), 1).toLongLong();
        const bool othersFirstRow = rows.value(r, 1).toInt32().value_or(0) > 0 && rows.value(r, 2).toInt32() == 1;
        if (othersFirstRow && had >= sinceMs && rows.value(r, 0).toInt32().value_or(0) < beforeRow)
            ++notes;
    }
    return notes;
}

// One workstation writes now and then while fifteen others store notes one after another without pause, each
// asking for the file again the moment it let it go: every statement of the one gets its turn, its wait counted
// over all its tries, and the others go on writing meanwhile. Once it has surely announced its wait, the others have
// about a turn each before its own, however slow the disk.
TEST(ConcurrentWriters, AWaitingWriterGetsItsTurnWhileOthersKeepWriting) {
    constexpr int kHammers = 15;
    // Beyond a disk that stalls on a flush for a second or more.
    constexpr int kLockWaitMs = 10000;
    // A waiting statement looks at least once a level, so it has announced by then.
    constexpr int kAnnouncedByMs = LockTurns::kAnnounceMs + LockTurns::kStepMs;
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
    struct Wait {
        qint64 announcedBy = 0;
        qint64 ms = 0;
    };
    std::vector<Wait> waits(kStatements);
    int landed = 0;
    for (int i = 0; i < kStatements; ++i) {
        // Never the one that just let the lock go: each statement finds it taken.
        QThread::msleep(50);
        QElapsedTimer waited;
        waited.start();
        Wait& wait = waits[size_t(i)];
        wait.announcedBy = waited.msecsSinceReference() + kAnnouncedByMs;
        try {
            cn.execute(QString("INSERT INTO N (N2, N8, N5, N4) VALUES (0, %1, 0, \"waited\")").arg(i));
            ++landed;
        } catch (const DbError& error) {
            ADD_FAILURE() << "statement " << i << ": " << error.description().toStdString();
        }
        wait.ms = waited.elapsed();
        // A try under way when the wait runs out may end a little later; a wait counted afresh at each try far later.
        EXPECT_LT(wait.ms, kLockWaitMs + 1000) << "statement " << i;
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
    const auto rows = cn.query("SELECT N3, N2, N8, N4 FROM N ORDER BY N3");
    const auto waiting = cn.query("SELECT N8, N3 FROM N WHERE N2 = 0");
    for (qsizetype r = 0; r < waiting->rowCount; ++r) {
        const int i = waiting->value(r, 0).toInt32().value_or(-1);
        ASSERT_TRUE(i >= 0 && i < kStatements);
        const Wait& wait = waits[size_t(i)];
        // Each of the others once at most, and a few that had looked before the announcement came; none where the
        // turn came before that.
        EXPECT_LE(notesBetween(*rows, wait.announcedBy, waiting->value(r, 1).toInt32().value_or(0)), kHammers + 5)
            << "statement " << i << " waited " << wait.ms << " ms";
    }
}

} // namespace
