/*
 * Opens the custom memos editor inside a shown MDI area for each test, with a fixed default user,
 * and deletes it afterwards. Widgets are found by object name. times turns a pane's hour, minute
 * and AM/PM boxes into "on/off value" strings, so one comparison checks both whether each box is
 * enabled and what it shows.
 */
#include "messages/widgets/frmCustomMemos.h"
#include "session/classMyPreferences.h"
#include "support/sessionfixture.h"
#include "support/textfit.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QTest>

namespace {

class CustomMemosTest : public testing::Test {
protected:
    void SetUp() override {
        // Set before formShow so that the editor's heading can name this user.
        gobjMyPreferences.strDefaultUser = "Lee, Ann";
        area.resize(900, 900);
        area.show();
        editor = frmCustomMemos::formShow(&area);
        ASSERT_TRUE(editor);
    }
    // editor is a QPointer, so if the form has already been destroyed, data() is null and the
    // delete does nothing.
    void TearDown() override { delete editor.data(); }
    QComboBox* combo(const char* name) const { return editor->findChild<QComboBox*>(QString::fromLatin1(name)); }
    // The time boxes of a pane: enabled and what they show.
    QStringList times(int pane) const {
        QStringList states;
        for (const char* name : {"cboHour", "cboMinute", "cboAMPM"}) {
            // Each name gets the pane number as a suffix; pane 2 gives cboHour2, cboMinute2 and
            // cboAMPM2.
            const QComboBox* box = combo((QString::fromLatin1(name) + QString::number(pane)).toLatin1().constData());
            // An index of -1 (nothing chosen) shows as "--" rather than the box text; an enabled
            // hour box with 4 chosen reads "on 4".
            states << (box->isEnabled() ? "on " : "off ") + (box->currentIndex() < 0 ? "--" : box->currentText());
        }
        return states;
    }

    SessionGuard session;
    QMdiArea area;
    QPointer<frmCustomMemos> editor;
};

TEST_F(CustomMemosTest, BackAtEnablesItsPanesTimeAndResetClearsTheAddPaneOnly) {
    EXPECT_EQ(editor->windowTitle(), "Custom Memos");
    EXPECT_EQ(editor->findChild<QLabel*>("lblDefaultUser")->text(), "Custom memos for: Lee, Ann");
    EXPECT_EQ(combo("cboCommandList1")->count(), 13);
    EXPECT_EQ(combo("cboCommandList2")->placeholderText(), "<select command>");
    EXPECT_EQ(times(1), QStringList({"off --", "off --", "off --"}));
    EXPECT_TRUE(textsFit(editor));

    combo("cboCommandList1")->setCurrentText("Back at...");
    combo("cboCommandList2")->setCurrentText("Back at...");
    EXPECT_EQ(times(1), QStringList({"on --", "on --", "on --"}));
    combo("cboHour1")->setCurrentText("3");
    combo("cboHour2")->setCurrentText("4");
    // Switching pane 1 to DND disables and clears its own time boxes, while pane 2 keeps the hour
    // 4 chosen there: each pane follows only its own command list.
    combo("cboCommandList1")->setCurrentText("DND");
    EXPECT_EQ(times(1), QStringList({"off --", "off --", "off --"})) << "another command clears the time";
    EXPECT_EQ(times(2), QStringList({"on 4", "on --", "on --"}));

    combo("cboCommandList1")->setCurrentText("Back at...");
    editor->findChild<QLineEdit*>("txtAddMemo")->setText("Lunch");
    editor->findChild<QLineEdit*>("txtEditMemo")->setText("Kept");
    // Reset touches only the add pane. Its command, memo text and time boxes clear, while pane 2's
    // time and the edit memo text stay.
    editor->findChild<QPushButton*>("cmdResetFields")->click();
    EXPECT_EQ(combo("cboCommandList1")->currentIndex(), -1);
    EXPECT_EQ(editor->findChild<QLineEdit*>("txtAddMemo")->text(), "");
    EXPECT_EQ(times(1), QStringList({"off --", "off --", "off --"}));
    EXPECT_EQ(times(2), QStringList({"on 4", "on --", "on --"}));
    EXPECT_EQ(editor->findChild<QLineEdit*>("txtEditMemo")->text(), "Kept");

    // Clicked only to show that they add nothing to the memo list and leave the editor loaded.
    for (const char* inert : {"Command3", "Command4", "cmdSave"})
        editor->findChild<QPushButton*>(inert)->click();
    EXPECT_EQ(editor->findChild<QListWidget*>("lstMemoList")->count(), 0);
    EXPECT_TRUE(editor->isLoaded());
    // Done unloads the editor; TearDown still deletes it through the guarded pointer.
    editor->findChild<QPushButton*>("cmdDone")->click();
    EXPECT_FALSE(editor->isLoaded());
}

} // namespace
