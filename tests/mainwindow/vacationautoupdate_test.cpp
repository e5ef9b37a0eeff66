/*
 * Exercises checkAutoUpdateVacation and the two schedule look-ups against vacation entries in W
 * and user statuses in E. Each test adds entries through the fixture, moves the clock where needed
 * and reloads the shared recordsets after every change, because the code under test reads those
 * recordsets rather than the table. Results are checked through the stored rows, the entry's W8
 * marking (0 untouched, 1 applied, 2 ended) and the exact UPDATE statements issued.
 */
#include "db/globalrecordsets.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "mainwindow/vacationautoupdate.h"
#include "session/classDBAdmin.h"
#include "support/connecteddatabase.h"

namespace {

// Monday 03/04/2024; Sunday and Saturday are no workdays and shown gray.
class VacationAutoUpdate : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee");
        bob = addUser("Bob", "Fox");
        gobjDBAdmin.strNonWorkdays = "17";
        gobjDBAdmin.mbGrayWeekends = true;
        setStatus(ann, "IN", "", "At work");
        setStatus(bob, "IN", "", "");
    }

    // Columns follow the INSERT: W1 from, W5 to, W7 user, W8 marking, W3 memo, and W4 as the flag
    // that makes the run copy the memo into E11.
    qint32 addEntry(qint32 user, const QString& from, const QString& to, qint32 state = 0, const QString& memo = "",
                    qint32 setMemo = 0) {
        const QString w3 = encodeForDB(Variant(memo), fieldW3.lngID).toString();
        execute({QString("INSERT INTO W (W1, W5, W7, W8, W3, W4) VALUES ('%1', '%2', %3, %4, '%5', %6)")
                     .arg(from, to)
                     .arg(user)
                     .arg(state)
                     .arg(w3)
                     .arg(setMemo)});
        requery();
        // The new entry's id is taken as the largest W2 after the reload, so it relies on ids
        // growing with each insert.
        return cell("SELECT MAX(W2) FROM W").toInt();
    }
    void setStatus(qint32 user, const QString& status, const QString& backAt, const QString& memo) {
        // Sets E13 (status), E2 (back-at day) and E11 (memo) for the user keyed by E3; row() reads
        // them back in the same order.
        execute({QString("UPDATE E SET E13 = '%1', E2 = '%2', E11 = '%3' WHERE E3 = %4")
                     .arg(status, backAt, memo)
                     .arg(user)});
        requery();
    }
    QStringList row(qint32 user) { return {userColumn(user, "E13"), userColumn(user, "E2"), userColumn(user, "E11")}; }
    QString state(qint32 entry) { return cell(QString("SELECT W8 FROM W WHERE W2 = %1").arg(entry)); }
    void setToday(int month, int day) { clock.set(QDateTime(QDate(2024, month, day), QTime(8, 0))); }
    // One run, then the shared recordsets reloaded as the refresh pass does after it.
    bool run() {
        // Returns the run's result, but only after the requery, so later row() and state() calls
        // see what it wrote.
        const bool ok = checkAutoUpdateVacation();
        requery();
        return ok;
    }

    qint32 ann = 0, bob = 0;
};

TEST_F(VacationAutoUpdate, TheLookUpsChooseTheEntryEndingLast) {
    const qint32 endedFriday = addEntry(ann, "02/26/2024", "03/01/2024");
    const qint32 endedEarlier = addEntry(ann, "02/01/2024", "02/02/2024");
    addEntry(ann, "03/04/2024", "03/04/2024");
    // This entry is current because it covers Monday and ends 03/08, later than the one-day 03/04
    // entry, while the 03/11 entry has not begun.
    const qint32 coversWeek = addEntry(ann, "03/01/2024", "03/08/2024");
    addEntry(ann, "03/11/2024", "03/15/2024");
    addEntry(bob, "03/01/2024", "03/29/2024");
    EXPECT_EQ(getCurrentVacationScheduleID(ann), coversWeek);
    EXPECT_EQ(getEndedVacationScheduleID(ann), endedFriday);
    EXPECT_NE(endedEarlier, endedFriday);

    // Of two that end on the same day, the later one in the recordset's order.
    const qint32 sameEnd = addEntry(ann, "03/04/2024", "03/08/2024");
    EXPECT_EQ(getCurrentVacationScheduleID(ann), sameEnd);

    // From today to today is current today and ended tomorrow.
    const qint32 today = addEntry(bob + 100, "03/04/2024", "03/04/2024");
    EXPECT_EQ(getCurrentVacationScheduleID(bob + 100), today);
    EXPECT_EQ(getEndedVacationScheduleID(bob + 100), -1);
    // Moving one day later turns the one-day entry from current into ended.
    setToday(3, 5);
    EXPECT_EQ(getCurrentVacationScheduleID(bob + 100), -1);
    EXPECT_EQ(getEndedVacationScheduleID(bob + 100), today);
    EXPECT_EQ(getCurrentVacationScheduleID(9999), -1);

    // With the recordset closed, both look-ups fall back to -1.
    grsVacationSchedules.close();
    EXPECT_EQ(getCurrentVacationScheduleID(ann), -1);
    EXPECT_EQ(getEndedVacationScheduleID(ann), -1);
}

TEST_F(VacationAutoUpdate, ABegunVacationSetsVacaOnceWithTheNextWorkingDay) {
    // A Friday-to-Friday entry that has already begun, with a memo holding quotes and the memo
    // flag set.
    const qint32 entry = addEntry(ann, "03/01/2024", "03/08/2024", 0, "Skiing, back \"soon\"", 1);
    takeStatements();
    takeTraceLines();
    EXPECT_TRUE(run());
    EXPECT_EQ(row(ann), QStringList({"VACA", "03/11/2024", "Skiing, back \"soon\""})); // Friday's next: Monday
    EXPECT_EQ(state(entry), "1");
    EXPECT_EQ(row(bob), QStringList({"IN", "", ""}));
    EXPECT_EQ(takeTraceLines(), QStringList("AutoUpdate vacation check"));
    // There are three statements in this order: status with back-at, then the memo on its own
    // because the flag is set, then the marking to 1.
    EXPECT_EQ(takeStatements(),
              QStringList({QString(R"(UPDATE E SET E13 = "VACA", E2 = "03/11/2024" WHERE E3 = %1)").arg(ann),
                           QString("UPDATE E SET E11 = \"Skiing, back \u00FFsoon\u00FF\" WHERE E3 = %1").arg(ann),
                           QString("UPDATE W SET W8 = 1 WHERE W2 = %1").arg(entry)}));

    // Applied once: a user who comes back early stays back.
    setStatus(ann, "IN", "", "");
    EXPECT_TRUE(run());
    EXPECT_TRUE(takeStatements().isEmpty());
    EXPECT_EQ(row(ann), QStringList({"IN", "", ""}));
}

TEST_F(VacationAutoUpdate, TheBackAtDaySkipsHolidaysAndGrayWeekendsOnly) {
    const struct {
        bool grayWeekends;
        bool holidayMonday;
        QString backAt;
    } cases[] = {{true, false, "03/11/2024"}, {true, true, "03/12/2024"}, {false, false, "03/09/2024"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.backAt.toStdString());
        // Entries and holidays are cleared on each pass, so every case sees only its own entry.
        execute({"DELETE FROM W", "DELETE FROM H"});
        if (c.holidayMonday)
            execute({"INSERT INTO H (H1, H3, H4) VALUES ('03/11/2024', 'Spring', '03/11/2024')"});
        gobjDBAdmin.mbGrayWeekends = c.grayWeekends;
        addEntry(ann, "03/04/2024", "03/08/2024");
        EXPECT_TRUE(run());
        EXPECT_EQ(userColumn(ann, "E2"), c.backAt);
    }
}

TEST_F(VacationAutoUpdate, AnEndedVacationSetsOutOnlyForAUserStillOnVaca) {
    const qint32 annEntry = addEntry(ann, "03/01/2024", "03/08/2024", 0, "Skiing", 1);
    const qint32 bobEntry = addEntry(bob, "03/04/2024", "03/06/2024");
    EXPECT_TRUE(run());
    // Bob has already been marked 1 by the first run, so on 03/12 his entry only gets marked
    // ended.
    setStatus(bob, "IN", "", "Back early"); // came back during the vacation

    setToday(3, 12);
    takeStatements();
    EXPECT_TRUE(run());
    // Ann was still VACA, so she becomes OUT and her memo is cleared; her back-at day stays as the
    // run found it.
    EXPECT_EQ(row(ann), QStringList({"OUT", "03/11/2024", ""}));
    EXPECT_EQ(row(bob), QStringList({"IN", "", "Back early"}));
    EXPECT_EQ(state(annEntry), "2");
    EXPECT_EQ(state(bobEntry), "2");
    EXPECT_EQ(takeStatements(),
              QStringList({// "Fox, Bob" first by name
                           QString("UPDATE W SET W8 = 2 WHERE W2 = %1").arg(bobEntry),
                           QString(R"(UPDATE E SET E13 = "OUT" WHERE E3 = %1)").arg(ann),
                           // the status as last loaded is still "VACA": the back-at day alone
                           QString(R"(UPDATE E SET E2 = "03/11/2024" WHERE E3 = %1)").arg(ann),
                           QString(R"(UPDATE E SET E11 = "" WHERE E3 = %1)").arg(ann),
                           QString("UPDATE W SET W8 = 2 WHERE W2 = %1").arg(annEntry)}));
    // Both entries are marked 2 now, so a further run issues nothing.
    EXPECT_TRUE(run());
    EXPECT_TRUE(takeStatements().isEmpty());
}

TEST_F(VacationAutoUpdate, AnEntryWhollyInThePastIsOnlyMarkedUnlessTheUserIsOnVaca) {
    // An entry wholly in the past was never applied: Bob, who is IN, only has it marked 2, while
    // Ann, who is on VACA, goes OUT with the working day after Friday 02/16, which is 02/19.
    const qint32 bobPast = addEntry(bob, "02/12/2024", "02/16/2024");
    setStatus(ann, "VACA", "04/01/2024", "Away");
    const qint32 annPast = addEntry(ann, "02/12/2024", "02/16/2024");
    EXPECT_TRUE(run());
    EXPECT_EQ(row(bob), QStringList({"IN", "", ""}));
    EXPECT_EQ(row(ann), QStringList({"OUT", "02/19/2024", ""}));
    EXPECT_EQ(state(bobPast), "2");
    EXPECT_EQ(state(annPast), "2");
}

TEST_F(VacationAutoUpdate, BackToBackEntriesApplyTheCurrentOneAlone) {
    // The first entry ended on Sunday 03/03 and keeps its marking 1: while a current entry exists,
    // only that one is applied.
    const qint32 first = addEntry(ann, "02/26/2024", "03/03/2024", 1);
    const qint32 second = addEntry(ann, "03/04/2024", "03/08/2024", 0, "", 1);
    setStatus(ann, "VACA", "03/04/2024", "First week");
    EXPECT_TRUE(run());
    EXPECT_EQ(row(ann), QStringList({"VACA", "03/11/2024", ""})); // a set memo flag with no memo clears it
    EXPECT_EQ(state(first), "1");
    EXPECT_EQ(state(second), "1");
}

TEST_F(VacationAutoUpdate, UsersOfTheSameNameKeepTheirOwnStatus) {
    const qint32 dee1 = addUser("Dee", "Ray");
    const qint32 dee2 = addUser("Dee", "Ray");
    setStatus(dee1, "IN", "", "Here");
    setStatus(dee2, "IN", "", "Here");
    // Only the entry's user id picks the E row, so dee1 with the same name stays as he was.
    addEntry(dee2, "03/04/2024", "03/06/2024", 0, "Skiing", 1);
    EXPECT_TRUE(run());
    // The vacation ends on Wednesday 03/06, so the back-at day is the next working day, Thursday
    // 03/07.
    EXPECT_EQ(row(dee2), QStringList({"VACA", "03/07/2024", "Skiing"}));
    EXPECT_EQ(row(dee1), QStringList({"IN", "", "Here"}));

    setToday(3, 7);
    EXPECT_TRUE(run());
    EXPECT_EQ(row(dee2), QStringList({"OUT", "03/07/2024", ""}));
    EXPECT_EQ(row(dee1), QStringList({"IN", "", "Here"}));
}

TEST_F(VacationAutoUpdate, ARunWithoutEntriesOrWithAFailedMarkingEnds) {
    EXPECT_TRUE(run());
    EXPECT_TRUE(takeStatements().isEmpty());
    EXPECT_EQ(takeTraceLines().filter("AutoUpdate"), QStringList("AutoUpdate vacation check"));

    addEntry(ann, "03/04/2024", "03/08/2024");
    const qint32 bobEntry = addEntry(bob, "03/04/2024", "03/08/2024");
    takeStatements();
    // With the connection closed, every write fails.
    gcnDatabase.close();
    // This calls checkAutoUpdateVacation directly instead of run(), so no requery follows on the
    // closed connection.
    EXPECT_FALSE(checkAutoUpdateVacation());
    // "Fox, Bob" comes first by name: his status fails (two boxes) and the run goes on to the marking, whose
    // failure ends it before "Lee, Ann".
    EXPECT_EQ(boxes.texts().size(), 3);
    EXPECT_EQ(takeStatements(),
              QStringList({QString(R"(UPDATE E SET E13 = "VACA", E2 = "03/11/2024" WHERE E3 = %1)").arg(bob),
                           QString("UPDATE W SET W8 = 1 WHERE W2 = %1").arg(bobEntry)}));
}

} // namespace
