/*
 * Checks the record counters against the shared test database. The note, phone message and
 * vacation request counters each run a Count query of their own. The schedule, holiday and
 * bulletin counts read the global recordsets as last opened, so rows added later show only after
 * requery. Every counter gives -1 on failure without a message box. The same fixture checks how
 * getNextWorkingDay skips listed weekdays and holidays, and how it stops on endless runs.
 */
#include "shareddatabase.h"

#include "db/counts.h"
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "session/classDBAdmin.h"

namespace {

class Counts : public SharedDatabaseTest {};

TEST_F(Counts, TablesAndSharedRecordsets) {
    EXPECT_EQ(countNotes(), 0);
    for (int i = 0; i < 3; ++i)
        addNote(i + 1, "x"); // every note, whoever it is for
    for (const char* sql :
         {"INSERT INTO P (P13) VALUES (1)", "INSERT INTO P (P13) VALUES (2)", "INSERT INTO V (V11) VALUES (1)",
          "INSERT INTO W (W7) VALUES (1)", "INSERT INTO B (B2) VALUES (1)", "INSERT INTO B (B2) VALUES (1)"})
        ASSERT_TRUE(executeSQL(sql));
    addHoliday("h", "01/01/2004", "01/01/2004");
    // Takes the statements recorded so far, so the next takeStatements holds only those the
    // counters ran.
    takeStatements();
    EXPECT_EQ(countNotes(), 3);
    EXPECT_EQ(countPhoneMessages(), 2);
    EXPECT_EQ(countVacationRequests(), 1);
    // Each table counter runs one Count query of its own, in the order called.
    EXPECT_EQ(takeStatements(),
              QStringList({"SELECT Count(N3) AS TotalCount FROM N", "SELECT Count(P16) AS TotalCount FROM P",
                           "SELECT Count(V3) AS TotalCount FROM V"}));

    // The shared recordsets as last opened.
    EXPECT_EQ(countVacationSchedules(), 0);
    // Reopens the shared recordsets so the schedule, holiday and post added above show; the post
    // count then gives both posts although the filter leaves one record visible.
    requery();
    grsBulletinBoard.setFilter("B1 = 1");
    EXPECT_EQ(countVacationSchedules(), 1);
    EXPECT_EQ(countHolidays(), 1);
    EXPECT_EQ(countBulletinPosts(), 2);
    EXPECT_EQ(grsBulletinBoard.recordCount(), 1);
}

TEST_F(Counts, FailuresGiveMinusOne) {
    gcnDatabase.close();
    resetGlobalRecordsets();
    // With the connection closed the table counters fail with -1, while the reset recordsets are
    // open and empty, so their counts give 0.
    EXPECT_EQ(countNotes(), -1);
    EXPECT_EQ(countPhoneMessages(), -1);
    EXPECT_EQ(countVacationRequests(), -1);
    EXPECT_EQ(countHolidays(), 0); // offline: open and empty
    for (Recordset* rs : {&grsVacationSchedules, &grsHolidays, &grsBulletinBoard})
        rs->close();
    // Only once a recordset is closed does its counter fail too.
    EXPECT_EQ(countVacationSchedules(), -1);
    EXPECT_EQ(countHolidays(), -1);
    EXPECT_EQ(countBulletinPosts(), -1);
    EXPECT_TRUE(boxes.messages.isEmpty());
}

class NextWorkingDay : public SharedDatabaseTest {
protected:
    void SetUp() override {
        SharedDatabaseTest::SetUp();
        gobjDBAdmin.mbGrayWeekends = true;
    }
};

// 12/25/2003 is a Thursday, 12/26/2003 a Friday.
TEST_F(NextWorkingDay, SkipsListedWeekdaysWhileGrayWeekendsAreOn) {
    // The digits list weekdays to skip, 1 Sunday to 7 Saturday, in any order; Friday 12/26 skips
    // both weekend days to Monday, and a time of day is kept.
    EXPECT_EQ(getNextWorkingDay("12/26/2003", "17"), "12/29/2003");
    EXPECT_EQ(getNextWorkingDay("12/25/2003", "17"), "12/26/2003");
    EXPECT_EQ(getNextWorkingDay("12/26/2003 05:30:00 PM", "71"), "12/29/2003 05:30:00 PM");
    EXPECT_EQ(getNextWorkingDay("12/25/2003", "6"), "12/27/2003"); // Friday only
    // With gray weekends off the list is ignored, so Friday's next day is Saturday.
    gobjDBAdmin.mbGrayWeekends = false;
    EXPECT_EQ(getNextWorkingDay("12/26/2003", "17"), "12/27/2003");
}

TEST_F(NextWorkingDay, SkipsHolidaysAndGivesUpOnEndlessRuns) {
    addHoliday("Two days", "12/29/2003", "12/30/2003");
    requery();
    EXPECT_EQ(getNextWorkingDay("12/26/2003", "17"), "12/31/2003"); // weekend, then two holidays
    // An empty list skips only holidays: from Sunday, both days of the holiday are passed, ends
    // included.
    EXPECT_EQ(getNextWorkingDay("12/28/2003", ""), "12/31/2003");

    // Every weekday listed: seven further days are tried, then the day after.
    EXPECT_EQ(getNextWorkingDay("12/25/2003", "1234567"), "12/26/2003");

    // More than a thousand days of holiday in a row.
    addHoliday("Long", "01/01/2004", "12/31/2008");
    requery();
    // A holiday run longer than the search allows ends it, giving the day after the start, as when
    // every weekday is listed.
    EXPECT_EQ(getNextWorkingDay("12/31/2003", ""), "01/01/2004");
}

TEST_F(NextWorkingDay, AnUnreadableDateGivesTheEmptyText) {
    EXPECT_EQ(getNextWorkingDay("someday", "17"), "");
}

} // namespace
