#include "platform/connection.h"
#include "support/sqlitefixture.h"

#include <QDeadlineTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kRecipients = 50;

QStringList groupOfFifty() {
    QStringList schema = sharedTablesSchema();
    for (int user = 1; user <= kRecipients; ++user) {
        schema << QString("INSERT INTO E (E6) VALUES (\"User %1\")").arg(user);
        schema << QString("INSERT INTO M (M1, M2) VALUES (%1, 1)").arg(user);
    }
    return schema;
}

bool journalHoldsChanges(const QString& path) {
    const QFileInfo journal(path + "-journal");
    return journal.exists() && journal.size() > 0;
}

// A workstation killed while it sends notes to a group of fifty, again and again: each note was stored for all
// fifty or for none. Each kill comes once the workstation is writing, some moments into a note.
TEST(PostKill, ANoteKilledMidwayIsStoredForAllItsRecipientsOrNone) {
    TempDatabase db;
    ASSERT_TRUE(db.create(groupOfFifty()));
    int killedWhileWriting = 0;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        QProcess poster;
        poster.start(BREVANTIX_NOTEPOSTER, {db.path, QString::number(kRecipients), QString::number(round * 10000)});
        ASSERT_TRUE(poster.waitForReadyRead(30000)) << poster.readAllStandardError().toStdString();
        QThread::msleep(round * 3);
        const QDeadlineTimer deadline(20000);
        while (!journalHoldsChanges(db.path) && !deadline.hasExpired() && poster.state() == QProcess::Running)
            QThread::usleep(100);
        poster.kill();
        ASSERT_TRUE(poster.waitForFinished(30000));
        ASSERT_EQ(poster.exitStatus(), QProcess::CrashExit) << poster.readAllStandardError().toStdString();
        killedWhileWriting += journalHoldsChanges(db.path) ? 1 : 0;

        Connection cn; // the first reader rolls back what the killed workstation left unfinished
        cn.open(db.path);
        const auto notes = cn.query("SELECT N1, N7, COUNT(*) FROM N GROUP BY N1, N7");
        for (qsizetype note = 0; note < notes->rowCount; ++note)
            EXPECT_EQ(notes->value(note, 2), Variant::fromInt32(kRecipients))
                << notes->value(note, 0).toString().toStdString() << " "
                << notes->value(note, 1).toString().toStdString();
        EXPECT_EQ(cn.query("PRAGMA integrity_check")->value(0, 0), Variant("ok"));
    }
    EXPECT_GT(killedWhileWriting, 0) << "no kill came while a note was being written";
}

} // namespace
