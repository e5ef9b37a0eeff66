/*
 * Tests the menu commands that change a user's row in table E. Pop-up items act on gstrTargetUser,
 * and Action and tray items act on the current user. Each change is checked in the row's status
 * (E13), back-at (E2) and memo (E11) columns and in the writeLogFile calls recorded by neighbours.
 * The fixture's boxes supply scripted input answers and record each prompt.
 */
#include "menufixture.h"

#include "db/globalrecordsets.h"
#include "mainwindow/statuscommands.h"
#include "shell/widgets/frmMain.h"
#include "session/classMyPreferences.h"
#include "status/userpopup.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

class StatusCommandsTest : public MainMenuTest {
protected:
    QString column(qint32 id, const char* name) {
        return db.cell(QStringLiteral("SELECT %1 FROM E WHERE E3 = %2").arg(name).arg(id));
    }
    // The log entries asked for since the last call.
    QStringList logged() {
        // Takes every recorded call and keeps only the log entries, so each check sees just what
        // the last click wrote.
        QStringList entries;
        for (const QString& call : neighbours.take())
            if (call.startsWith("writeLogFile"))
                entries << call;
        return entries;
    }
};

} // namespace

TEST_F(StatusCommandsTest, EachPopUpCommandChangesTheClickedUser) {
    // The cases run in order on one row, so fields an item leaves alone carry over: In15 keeps
    // OUT, and Vacation keeps 09:35 AM. The back-at times are 15, 30 and 60 minutes after 09:05.
    const struct {
        const char* item;
        QString status;
        QString backAt;
        QString memo;
        QString log;
    } cases[] = {
        {"mnuPUOut", "OUT", "", "", "writeLogFile 3 "},
        {"mnuPUIn15", "OUT", "09:20 AM", "", "writeLogFile 8 "},
        {"mnuPUIn", "IN", "", "", "writeLogFile 1 "},
        {"mnuPUIn30", "OUT", "09:35 AM", "", "writeLogFile 10 "},
        {"mnuPUVacation", "VACA", "09:35 AM", "", "writeLogFile 7 "},
        {"mnuPUIn60", "VACA", "10:05 AM", "", "writeLogFile 12 "},
        {"mnuPUDND", "DND", "", "", "writeLogFile 5 "},
        {"mnuPUSetMemo", "DND", "", "At lunch", "writeLogFile 20 "},
        {"mnuPUClearMemo", "DND", "", "", "writeLogFile 21 "},
    };
    gstrTargetUser = boName;
    // One answer for the only prompting item, mnuPUSetMemo.
    boxes.inputAnswers = {QString("At lunch")};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.item);
        click(c.item);
        EXPECT_EQ(column(bo, "E13"), c.status);
        EXPECT_EQ(column(bo, "E2"), c.backAt);
        EXPECT_EQ(column(bo, "E11"), c.memo);
        // For memo items the memo follows the name after a space, e.g. code 20, then the name,
        // then " At lunch".
        const QString memo = c.memo.isEmpty() ? QString() : " " + c.memo;
        EXPECT_EQ(logged(), QStringList{c.log + boName + memo});
    }
    EXPECT_EQ(boxes.inputs.size(), 1);
    EXPECT_EQ(boxes.inputs.value(0).prompt, "Enter the new memo:");
    EXPECT_EQ(boxes.inputs.value(0).title, "Memo");
    EXPECT_EQ(column(ann, "E13") == "DND", false) << "the current user stays as they were";
}

TEST_F(StatusCommandsTest, ActionAndTrayItemsChangeTheCurrentUser) {
    gstrTargetUser = boName;
    click("mnuDND");
    EXPECT_EQ(column(ann, "E13"), "DND");
    click("mnuSTPOut");
    EXPECT_EQ(column(ann, "E13"), "OUT");
    // The tray's memo items run the Action menu's memo commands, with the user's present memo offered.
    boxes.inputAnswers = {QString("Back soon"), QString("Back soon")};
    click("mnuSTPSetMemo");
    click("mnuSetMemo");
    EXPECT_EQ(boxes.inputs.value(1).defaultText, "Back soon");
    EXPECT_EQ(column(ann, "E11"), "Back soon");
    click("mnuSTPClearMemo");
    EXPECT_EQ(column(ann, "E11"), "");
    EXPECT_EQ(column(bo, "E13"), "") << "the clicked user is left alone";
    // Five entries: DND, Out, two memo sets and the clear.
    EXPECT_EQ(logged().size(), 5);
}

TEST_F(StatusCommandsTest, AnEmptyMemoAnswerChangesAndLogsNothing) {
    click("mnuSTPSetMemo");
    boxes.inputAnswers = {QString()};
    click("mnuSetMemo");
    // Both prompts are recorded, yet neither click changes or logs anything.
    EXPECT_EQ(boxes.inputs.size(), 2);
    EXPECT_TRUE(logged().isEmpty());
}

TEST_F(StatusCommandsTest, OnlyAnAdministratorChangesSomebodyElse) {
    // A non-administrator's pop-up items on another user change nothing, ask nothing and log
    // nothing.
    gobjMyPreferences.intAdmin = 0;
    gstrTargetUser = boName;
    boxes.inputAnswers = {QString("Gone")};
    for (const char* item : {"mnuPUOut", "mnuPUIn15", "mnuPUSetMemo", "mnuPUVacation"})
        click(item);
    EXPECT_EQ(column(bo, "E13"), "");
    EXPECT_TRUE(boxes.inputs.isEmpty());
    EXPECT_TRUE(logged().isEmpty());

    gstrTargetUser = gobjMyPreferences.strDefaultUser;
    click("mnuPUOut");
    EXPECT_EQ(column(ann, "E13"), "OUT") << "one's own row";

    // Level 1 is already enough to change another user's row.
    gobjMyPreferences.intAdmin = 1;
    gstrTargetUser = boName;
    click("mnuPUOut");
    EXPECT_EQ(column(bo, "E13"), "OUT") << "a partial administrator";
}

TEST(StatusCommandTimes, BackAtTimesCarryTwoHourDigitsAndNoDate) {
    // 23:50 plus 15 minutes wraps to 00:05, shown as 12:05 AM; 09:05 keeps its leading zero.
    EXPECT_EQ(backAtText(QTime(23, 50).addSecs(15 * 60)), "12:05 AM");
    EXPECT_EQ(backAtText(QTime(8, 5).addSecs(60 * 60)), "09:05 AM");
    EXPECT_EQ(backAtText(QTime(12, 30)), "12:30 PM");
}
