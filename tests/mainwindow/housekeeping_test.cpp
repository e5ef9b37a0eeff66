/*
 * Tests the two housekeeping jobs that age out old records: AutoDelete of the signed-in user's
 * read notes and phone messages, and AutoClear of posts, vacation schedules and holidays across
 * the database. Each test seeds rows with raw SQL, moves the fixture clock with setToday,
 * requeries, then runs checkAutoDelete or checkAutoClear. It then compares the ids or end dates
 * left, the trace lines, the recorded statements and the stored last-run stamp. An empty argument
 * runs a job only when its frequency is met, while a given date, or "False" for AutoClear, runs it
 * at once. AutoClear derives from the AutoDelete fixture, so both share the signed-in user, the
 * clock and the note helpers.
 */
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "mainwindow/autoclear.h"
#include "mainwindow/autodelete.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/connecteddatabase.h"
#include "util/timeunits.h"

namespace {

// Ann Lee signed in, AutoDelete every day for messages older than two weeks.
class AutoDelete : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "Fox");
        logIn(ann, "Lee, Ann");
        classMyPreferences& p = gobjMyPreferences;
        // An age of two weeks is reported as 14 days. A frequency of one day is met once the last
        // run lies at least one calendar day back, not 24 hours.
        p.lngAutoDeleteNumber = 2;
        p.intAutoDeleteFactor = tfWeeks;
        p.lngAutoDeleteFrequencyNumber = 1;
        p.intAutoDeleteFrequencyFactor = tfDays;
    }

    // A note to a user sent on the day, read or not ("NULL" reads as read).
    qint32 note(const QString& sent, const QString& read, qint32 to = 0) {
        // The sent text is stored as written, so empty and non-date values can be seeded. The read
        // flag goes in as a bare SQL literal (1, 0, NULL, -1), and a `to` of 0 means ann.
        execute({QString("INSERT INTO N (N1, N5, N8) VALUES ('%1', %2, %3)").arg(sent, read).arg(to ? to : ann)});
        // The new note's id is read back as the highest N3 in the table.
        return cell("SELECT MAX(N3) FROM N").toInt();
    }
    qint32 phoneMessage(const QString& sent, const QString& read) {
        // Phone messages are always to ann. Their sent text may carry a time part, as one test
        // needs.
        execute({QString("INSERT INTO P (P21, P20, P13) VALUES ('%1', %2, %3)").arg(sent, read).arg(ann)});
        return cell("SELECT MAX(P16) FROM P").toInt();
    }
    QString ids(const QString& table, const QString& id) {
        QStringList out;
        // Ordering by id keeps the joined list independent of storage order, so tests can compare
        // it to ids joined in insertion order.
        const auto rows = gcnDatabase.query("SELECT " + id + " FROM " + table + " ORDER BY " + id);
        for (qsizetype r = 0; r < rows->rowCount; ++r)
            out << rows->value(r, 0).toString();
        return out.join(',');
    }
    // The year is fixed at 2024. The default 08:00 is the time that later expectations show as
    // "08:00:00 AM".
    void setToday(int month, int day, QTime time = QTime(8, 0)) { clock.set(QDateTime(QDate(2024, month, day), time)); }

    qint32 ann = 0, bob = 0;
};

TEST_F(AutoDelete, ReadMessagesOlderThanTheAgeGoAcrossAMonthEnd) {
    const qint32 oldRead = note("01/31/2024", "1");
    const qint32 oldUnread = note("01/31/2024", "0");
    const qint32 oldNull = note("01/31/2024", "NULL");
    const qint32 oldTrue = note("01/31/2024", "-1");
    const qint32 noDate = note("", "1");
    const qint32 notADate = note("soon", "1");
    const qint32 bobs = note("01/01/2024", "1", bob);
    const qint32 oldPhone = phoneMessage("01/31/2024 04:59:00 PM", "1");
    const qint32 unreadPhone = phoneMessage("01/01/2024", "0");
    const QString allNotes = ids("N", "N3");

    // Fourteen days after the 31st: still kept.
    setToday(2, 14, QTime(23, 59));
    requery();
    // At 02/14 23:59 the 01/31 notes are exactly 14 days old, not older than 14, so nothing goes.
    // The run still counts: it returns true and stamps the time in the preferences and in ann's
    // E24.
    EXPECT_TRUE(checkAutoDelete(""));
    EXPECT_EQ(ids("N", "N3"), allNotes);
    EXPECT_EQ(takeTraceLines(),
              QStringList({"AutoDelete check, last occured on/at:  (0) - Do every 1 days.",
                           "AutoDelete: Notes older than 14 days", "AutoDelete: Phone Msgs. older than 14 days"}));
    EXPECT_EQ(gobjMyPreferences.strAutoDeleteLastOccured, "02/14/2024 11:59:00 PM");
    EXPECT_EQ(userColumn(ann, "E24"), "02/14/2024 11:59:00 PM");

    // Fifteen days, and the frequency of a day is met just after midnight.
    setToday(2, 15, QTime(0, 0, 10));
    takeStatements();
    // The last run at 23:59 on the 14th is one calendar day behind 00:00:10 on the 15th, so the
    // job is due, and the 01/31 rows are now 15 days old. Only the read flags 1 and NULL are
    // deleted. The -1, unread, undated, unparseable and bob's notes stay, and the timed phone
    // message goes.
    EXPECT_TRUE(checkAutoDelete(""));
    EXPECT_EQ(ids("N", "N3"), QStringList({QString::number(oldUnread), QString::number(oldTrue),
                                           QString::number(noDate), QString::number(notADate), QString::number(bobs)})
                                  .join(','));
    EXPECT_EQ(ids("P", "P16"), QString::number(unreadPhone));
    // Each note is deleted by its own id before any phone message, and the last-run stamp is
    // written after all deletes.
    EXPECT_EQ(takeStatements(),
              QStringList({QString("DELETE * FROM N WHERE N3 = %1").arg(oldRead),
                           QString("DELETE * FROM N WHERE N3 = %1").arg(oldNull),
                           QString("DELETE * FROM P WHERE P16 = %1").arg(oldPhone),
                           QString(R"(UPDATE E SET E24 = "02/15/2024 12:00:10 AM" WHERE E3 = %1)").arg(ann)}));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(AutoDelete, TheScheduledRunWaitsForItsFrequency) {
    const struct {
        QString lastRun;
        qint32 frequencyDays;
        bool due;
        QString checkLine;
    } cases[] = {
        {"02/15/2024 11:59:00 PM", 1, false,
         "AutoDelete check, last occured on/at: 02/15/2024 11:59:00 PM (0) - Do "
         "every 1 days."},
        {"02/14/2024 11:59:00 PM", 1, true,
         "AutoDelete check, last occured on/at: 02/14/2024 11:59:00 PM (1) - Do "
         "every 1 days."},
        {"02/10/2024", 7, false, "AutoDelete check, last occured on/at: 02/10/2024 (5) - Do every 7 days."},
        {"02/08/2024", 7, true, "AutoDelete check, last occured on/at: 02/08/2024 (7) - Do every 7 days."},
        // A last run that is no date never ran: it would otherwise never be due again.
        {"01/01/2000", 7, true, "AutoDelete check, last occured on/at: 01/01/2000 (8811) - Do every 7 days."},
        {"", 7, true, "AutoDelete check, last occured on/at:  (0) - Do every 7 days."},
        {"yesterday", 7, true, "AutoDelete check, last occured on/at: yesterday (0) - Do every 7 days."},
    };
    setToday(2, 15, QTime(9, 0));
    // The trace shows calendar days between the last run and 09:00 on 02/15. For example, 02/08
    // gives 7, which equals the frequency, so the job is due, while 02/10 gives 5. Empty or
    // unparseable stamps show 0 yet are due.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lastRun.toStdString());
        gobjMyPreferences.strAutoDeleteLastOccured = c.lastRun;
        gobjMyPreferences.lngAutoDeleteFrequencyNumber = c.frequencyDays;
        takeStatements();
        EXPECT_EQ(checkAutoDelete(""), c.due);
        EXPECT_EQ(takeTraceLines().value(0), c.checkLine);
        EXPECT_EQ(takeStatements().size(), c.due ? 1 : 0); // the last run stored
        // A due run replaces the stamp with the current time. Otherwise the old text, unparseable
        // or not, is left untouched.
        EXPECT_EQ(gobjMyPreferences.strAutoDeleteLastOccured, c.due ? "02/15/2024 09:00:00 AM" : c.lastRun);
    }
}

TEST_F(AutoDelete, AGivenDateRunsAtOnceWithItsAge) {
    gobjMyPreferences.strAutoDeleteLastOccured = "02/15/2024 08:00:00 AM"; // not due by the schedule
    const qint32 yesterday = note("02/14/2024", "1");
    const qint32 today = note("02/15/2024 07:00:00 AM", "1");
    const qint32 noDate = note("", "1");
    setToday(2, 15);
    requery();
    // With a given date the age is counted from it to today, here 0 days, and no frequency check
    // line is traced. The read note of 02/14 goes, while the 07:00 note of the same day and the
    // undated one stay.
    EXPECT_TRUE(checkAutoDelete("02/15/2024"));
    EXPECT_EQ(ids("N", "N3"), QString("%1,%2").arg(today).arg(noDate));
    EXPECT_EQ(takeTraceLines(),
              QStringList({"AutoDelete: Notes older than 0 days", "AutoDelete: Phone Msgs. older than 0 days"}));
    (void)yesterday;

    // A day ahead: the age is negative and every read message goes, those without a date too.
    EXPECT_TRUE(checkAutoDelete("02/16/2024"));
    EXPECT_EQ(ids("N", "N3"), "");
}

TEST_F(AutoDelete, AFailedDeleteStopsTheRunAndLeavesTheLastRun) {
    note("01/01/2024", "1");
    phoneMessage("01/01/2024", "1");
    setToday(2, 15);
    requery();
    // A table other than notes or phone messages, or id 0, makes autoDeleteMessages return false.
    EXPECT_FALSE(autoDeleteMessages(tableV.lngID, 1));
    EXPECT_FALSE(autoDeleteMessages(0, 1));

    gcnDatabase.close();
    // With the database closed the notes delete fails. The check returns false, keeps the empty
    // last run and shows one message box, and the phone messages are never tried.
    EXPECT_FALSE(checkAutoDelete(""));
    EXPECT_EQ(gobjMyPreferences.strAutoDeleteLastOccured, "");
    EXPECT_EQ(boxes.texts().size(), 1);
    EXPECT_EQ(takeStatements().filter("DELETE").size(), 1); // phone messages untouched after the notes failed
}

// AutoClear every day, for what ended more than a week ago.
class AutoClear : public AutoDelete {
protected:
    void SetUp() override {
        AutoDelete::SetUp();
        classDBAdmin& a = gobjDBAdmin;
        // Age one week is 7 days and frequency is one day. The database id comes from the settings
        // row.
        a.strDatabaseID = SettingsRow().databaseID;
        a.lngAutoClearNumber = 1;
        a.intAutoClearFactor = tfWeeks;
        a.lngAutoClearFrequencyNumber = 1;
        a.intAutoClearFrequencyFactor = tfDays;
        execute({"DELETE FROM B"}); // the welcome post
    }
    void addEnded(const QString& end) {
        // Each call adds one row with the same end text to each of B, W and H, so remaining()
        // shows three matching lists.
        execute({QString("INSERT INTO B (B6, B2) VALUES ('%1', %2)").arg(end).arg(ann),
                 QString("INSERT INTO W (W1, W5, W7) VALUES ('01/01/2024', '%1', %2)").arg(end).arg(bob),
                 QString("INSERT INTO H (H1, H3, H4) VALUES ('01/01/2024', 'Break', '%1')").arg(end)});
    }
    // The end dates left in each table.
    QString remaining() {
        QStringList tables;
        // Each table is read in id order, so ends appear in the order addEnded inserted them.
        for (const char* query :
             {"SELECT B6 FROM B ORDER BY B1", "SELECT W5 FROM W ORDER BY W2", "SELECT H4 FROM H ORDER BY H2"}) {
            QStringList ends;
            const auto rows = gcnDatabase.query(query);
            for (qsizetype r = 0; r < rows->rowCount; ++r)
                ends << rows->value(r, 0).toString();
            tables << ends.join(',');
        }
        return tables.join('|');
    }
};

TEST_F(AutoClear, PostsSchedulesAndHolidaysGoMoreThanTheAgeAfterTheirEnd) {
    addEnded("03/01/2024");
    addEnded("03/02/2024 11:00:00 PM");
    addEnded("");
    setToday(3, 9);
    requery();
    // On 03/09 the 03/01 end is 8 days back and goes from all three tables. The 03/02 end, 11 PM
    // included, is 7 days back by date and stays, as does the empty end.
    EXPECT_TRUE(checkAutoClear(""));
    const QString kept = "03/02/2024 11:00:00 PM,";
    EXPECT_EQ(remaining(), kept + "|" + kept + "|" + kept);
    EXPECT_EQ(takeTraceLines(),
              QStringList({"AutoClear check, last occured on/at:  (0) - Do every 1 days.",
                           "AutoClear: BBS Posts older than 7 days", "AutoClear: Vaca. Sched. older than 7 days",
                           "AutoClear: Holiday Sched. older than 7 days"}));
    // A54 is stored encoded, so the expected statement is built with encodeForDB, and decoding the
    // stored cell must give back the plain time.
    const QString stamp = encodeForDB(Variant("03/09/2024 08:00:00 AM"), fieldA54.lngID).toString();
    EXPECT_EQ(takeStatements().last(), QString(R"(UPDATE A SET A54 = "%1" WHERE A7 = "***")").arg(stamp));
    EXPECT_EQ(gobjDBAdmin.strAutoClearLastOccured, "03/09/2024 08:00:00 AM");
    EXPECT_EQ(decodeFromDB(Variant(cell("SELECT A54 FROM A")), fieldA54.lngID).toString(), "03/09/2024 08:00:00 AM");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(AutoClear, TheScheduledRunWaitsForItsFrequencyAndTheForcedOneDoesNot) {
    gobjDBAdmin.strAutoClearLastOccured = "03/09/2024 08:00:00 AM";
    addEnded("02/01/2024");
    setToday(3, 9, QTime(18, 0));
    requery();
    // The last run was this morning, 0 days back against a one-day frequency, so nothing is
    // removed and only the check line is traced.
    EXPECT_FALSE(checkAutoClear(""));
    EXPECT_EQ(remaining(), "02/01/2024|02/01/2024|02/01/2024");
    EXPECT_EQ(takeTraceLines(), QStringList("AutoClear check, last occured on/at: 03/09/2024 08:00:00 AM (0) - Do "
                                            "every 1 days."));

    gobjDBAdmin.mbAutoClear = false;
    // "False" runs the job at once even with mbAutoClear off, clears every row and stamps 6 PM.
    EXPECT_TRUE(checkAutoClear("False"));
    EXPECT_EQ(remaining(), "||");
    EXPECT_EQ(gobjDBAdmin.strAutoClearLastOccured, "03/09/2024 06:00:00 PM");
    // Notes are not a table AutoClear accepts, so this returns false.
    EXPECT_FALSE(autoClearRecords(tableN.lngID, 1));
}

// The token holder's job runs in any user's session: aged holidays go in Ann's, who may not delete one herself.
TEST_F(AutoClear, AgedHolidaysGoInAStandardUsersSession) {
    addEnded("03/01/2024");
    addEnded("03/08/2024");
    setToday(3, 9);
    requery();
    ASSERT_EQ(gobjMyPreferences.intAdmin, 0);
    // Ann, not an admin, is refused a direct holiday delete, yet the job removes the 03/01
    // holiday. The 03/08 one is a day old and stays.
    EXPECT_FALSE(deleteHoliday(cell("SELECT MAX(H2) FROM H").toInt()));
    EXPECT_TRUE(checkAutoClear(""));
    EXPECT_EQ(remaining(), "03/08/2024|03/08/2024|03/08/2024");
    EXPECT_TRUE(boxes.texts().isEmpty());
}

} // namespace
