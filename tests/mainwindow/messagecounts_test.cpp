/*
 * Tests the message counts behind the main window's count panels and icon cycle. The first test
 * checks countTexts and iconCycleFor on hand-made counts. The fixture then builds a database of
 * note, phone and vacation rows for user 7. updateMessageCount and getNewMessageCount are checked
 * against it online, offline and after a failed count.
 */
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/messagecounts.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/dictionaryfixture.h"
#include "support/sessionfixture.h"
#include "support/sqlitefixture.h"

#include <gtest/gtest.h>

namespace {

// Builds admin settings with only the four switches these tests vary; the other members keep
// classDBAdmin's defaults.
classDBAdmin features(bool notes, bool phone, bool vacation, bool approval) {
    classDBAdmin a;
    a.mbEnableNotes = notes;
    a.mbEnablePhoneMessages = phone;
    a.mbEnableVacationSystem = vacation;
    a.mbVacationApprovalRequired = approval;
    return a;
}

TEST(MessageCountTexts, PanelsFollowTheFeatureSwitchesAndTheCycleDoesNot) {
    // The second number of each pair is the unread count and the panel total is the pair's sum:
    // notes {2, 1} show 3 with 1 unread. A switched-off feature gives an empty text.
    const MessageCounts counts{{2, 1}, {0, 0}, {0, 2}};
    EXPECT_EQ(countTexts(counts, features(true, true, true, false)),
              (CountTexts{"3 Note(s): 1 unread    ", "0 Phone Msg(s): 0 unread    ", ""}));
    EXPECT_EQ(countTexts(counts, features(false, false, true, true)),
              (CountTexts{"", "", "2 Vaca Req(s): 2 unread    "}));
    // The cycle adds 01, 02 or 03 for each kind with unread messages, whatever the switches. Notes
    // with 1 unread and vacations with 2 give "0103", and unread() sums 1 + 0 + 2 = 3. No unread
    // anywhere gives an empty cycle.
    EXPECT_EQ(iconCycleFor(counts), "0103");
    EXPECT_EQ(counts.unread(), 3);
    EXPECT_EQ(iconCycleFor({{0, 1}, {0, 4}, {0, 1}}), "010203");
    EXPECT_EQ(iconCycleFor({{5, 0}, {1, 0}, {0, 0}}), "");
}

class MessageCountTest : public testing::Test {
protected:
    void SetUp() override {
        buildDictionaryOnce();
        mainView().reset();
        // User 7 gets four notes with flags 1, 0, NULL and 2, one phone row flagged 0 and one
        // vacation row flagged 1. The note of user 8 must not count.
        ASSERT_TRUE(db.create(sharedTablesSchema() + QStringList{
                                                         "INSERT INTO N (N5, N8) VALUES (1, 7)",
                                                         "INSERT INTO N (N5, N8) VALUES (0, 7)",
                                                         "INSERT INTO N (N5, N8) VALUES (NULL, 7)",
                                                         "INSERT INTO N (N5, N8) VALUES (2, 7)",
                                                         "INSERT INTO N (N5, N8) VALUES (0, 8)",
                                                         "INSERT INTO P (P20, P13) VALUES (0, 7)",
                                                         "INSERT INTO V (V6, V11) VALUES (1, 7)",
                                                     }));
        // All four switches are on so every panel shows text.
        gobjDBAdmin = features(true, true, true, true);
        gobjMyPreferences.lngUserID = 7;
        ASSERT_TRUE(connectSharedDatabase(db.path));
        // Opens the message recordsets that updateMessageCount reads; the failure test closes one
        // of them.
        setGlobalRecordsetsMessages();
    }
    void TearDown() override {
        disconnectSharedDatabase();
        mainView().reset();
    }

    SessionGuard session;
    TempDatabase db;
};

TEST_F(MessageCountTest, ReadFlagsOfTheCurrentUsersRows) {
    // 1 and a missing flag (read by its fallback) are read; 0 and any other value unread.
    EXPECT_EQ(updateMessageCount(), 3);
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "4 Note(s): 2 unread    ");
    EXPECT_EQ(mainView().panel(MainView::PhoneCounts), "1 Phone Msg(s): 1 unread    ");
    EXPECT_EQ(mainView().panel(MainView::VacationCounts), "1 Vaca Req(s): 0 unread    ");
    EXPECT_EQ(iconCycle().strIconCycle, "0102");
    // Only the rows whose flag is 0 are new.
    EXPECT_EQ(getNewMessageCount(), 2);
}

TEST_F(MessageCountTest, OfflineCountsAreZero) {
    // Without a connection every count is zero and the cycle is emptied.
    disconnectSharedDatabase();
    EXPECT_EQ(updateMessageCount(), 0);
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "0 Note(s): 0 unread    ");
    EXPECT_EQ(iconCycle().strIconCycle, "");
    EXPECT_EQ(getNewMessageCount(), 0);
}

TEST_F(MessageCountTest, AFailedCountLeavesThePanelsAndTheCycle) {
    ASSERT_EQ(updateMessageCount(), 3);
    // With one recordset closed, the whole count fails and returns 0. The earlier panel texts and
    // cycle stay as they were, and the new count also reads 0.
    grsPhoneMessages.close();
    EXPECT_EQ(updateMessageCount(), 0);
    EXPECT_EQ(mainView().panel(MainView::NoteCounts), "4 Note(s): 2 unread    ");
    EXPECT_EQ(iconCycle().strIconCycle, "0102");
    EXPECT_EQ(getNewMessageCount(), 0);
}

} // namespace
