/*
 * Tests frmVacationAddEdit on the VacationTest fixture. The fixture supplies the users ann, bob
 * and cy, the schedule table W, captured message boxes in boxes and a refresh-pass counter in
 * pass. SetUp builds a fresh editor, and mine() rebuilds it after become() so the form is made
 * under the new session. schedule() reads W rows joined by '|': user id, approver id, from, to,
 * memo flag, memo text and W8. W8 is 0 after a save and 1 after an auto-update that covers the
 * fixture's date, May 6, 2024.
 */
#include "vacationfixture.h"

#include "db/globalrecordsets.h"
#include "session/classDBAdmin.h"
#include "support/textfit.h"
#include "support/tracerecorder.h"
#include "vacation/widgets/frmVacationAddEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

class EntryEditorTest : public VacationTest {
protected:
    void SetUp() override {
        VacationTest::SetUp();
        editor = new frmVacationAddEdit;
    }
    // formClose runs only while the QPointer still holds the editor, because the tests allow the
    // form to be gone after it closes itself.
    void TearDown() override {
        if (editor)
            editor->formClose();
        delete editor.data();
        VacationTest::TearDown();
    }
    template <class T> T* child(const char* name) const { return editor->findChild<T*>(name); }
    QStringList names() const {
        QStringList list;
        for (int i = 0; i < child<QComboBox>("cboNames")->count(); ++i)
            list << child<QComboBox>("cboNames")->itemText(i);
        return list;
    }
    // Which of the Add pane's Add button, pickers, memo box and memo are enabled.
    QString addEnabled() const {
        QString s;
        for (const char* name : {"cmdAdd", "dtpFromAdd", "dtpToAdd", "chkAutoMemoAdd", "txtAutoMemoAdd"})
            s += child<QWidget>(name)->isEnabled() ? '1' : '0';
        return s;
    }
    // The old form is closed and deleted before the new one is built, so the next open runs on a
    // form made after the preceding become().
    void mine() {
        editor->formClose();
        delete editor.data();
        editor = new frmVacationAddEdit;
    }
    QStringList schedule() const { return rows("SELECT W7, W10, W1, W5, W4, W3, W8 FROM W"); }

    QPointer<frmVacationAddEdit> editor;
};

// Ann lists every user after the placeholder, has Bob preselected and is shown as the approver.
// From June 3 with To June 2 gives a single refusal and writes no row. With equal dates, the saved
// row has memo flag 1 and the memo "Fishing", one refresh pass runs, and the form closes.
TEST_F(EntryEditorTest, AnAdministratorBooksAnyoneWithHimselfAsApprover) {
    ASSERT_TRUE(editor->formOpenAdd("Ray, Bob"));
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Add Vacation");
    EXPECT_TRUE(textsFit(editor));
    EXPECT_EQ(names(), QStringList({"<select user>", "Fox, Cy", "Lee, Ann", "Ray, Bob"}));
    EXPECT_EQ(child<QComboBox>("cboNames")->currentText(), "Ray, Bob");
    EXPECT_EQ(addEnabled(), "11110");
    EXPECT_EQ(child<QLineEdit>("txtApprovedByAdd")->text(), "Lee, Ann");

    child<QDateEdit>("dtpFromAdd")->setDate(QDate(2024, 6, 3));
    child<QDateEdit>("dtpToAdd")->setDate(QDate(2024, 6, 2));
    editor->cmdAdd_Click();
    EXPECT_EQ(boxes.texts(),
              QStringList{"The vacation 'From' date must be the same, or earlier, than the vacation 'To' date."});
    EXPECT_EQ(count("W"), 0);

    boxes.clear();
    child<QDateEdit>("dtpToAdd")->setDate(QDate(2024, 6, 3));
    child<QCheckBox>("chkAutoMemoAdd")->setChecked(true);
    child<QLineEdit>("txtAutoMemoAdd")->setText("Fishing");
    editor->cmdAdd_Click();
    EXPECT_EQ(boxes.texts(), QStringList{"The vacation entry has been added to the vacation schedule."});
    EXPECT_EQ(schedule(), QStringList{QString("%1|%2|06/03/2024|06/03/2024|1|Fishing|0").arg(bob).arg(ann)});
    EXPECT_EQ(pass.passes, 1);
    EXPECT_TRUE(!editor || !editor->isLoaded());
}

// Cy's list holds only himself and nothing is chosen, so all five Add controls start disabled and
// From shows May 6, 2024. Choosing his name enables them. The stored row names Cy as both user and
// approver, with memo flag 0 and no memo.
TEST_F(EntryEditorTest, AnyoneElseBooksOnlyHimself) {
    become(cy);
    mine();
    ASSERT_TRUE(editor->formOpenAdd("Ray, Bob"));
    EXPECT_EQ(names(), QStringList({"<select user>", "Fox, Cy"}));
    EXPECT_EQ(child<QComboBox>("cboNames")->currentText(), "<select user>");
    EXPECT_EQ(addEnabled(), "00000");
    EXPECT_EQ(child<QDateEdit>("dtpFromAdd")->date(), QDate(2024, 5, 6));

    child<QComboBox>("cboNames")->setCurrentIndex(1);
    EXPECT_EQ(addEnabled(), "11110");
    editor->cmdAdd_Click();
    EXPECT_EQ(schedule(), QStringList{QString("%1|%1|05/06/2024|05/06/2024|0||0").arg(cy)});
}

// Ann at level 1 is refused with a message. Bob's refusal is checked only through the return
// value. Ann at level 2 passes the rights check, but entry + 1 was never stored, so the open fails
// with its own message and leaves the form unloaded.
TEST_F(EntryEditorTest, TheEditPaneOpensOnlyForFullAdministratorsAndForStoredEntries) {
    const qint32 entry = addEntry(bob, "06/03/2024", "06/07/2024");
    become(ann, 1);
    mine();
    EXPECT_FALSE(editor->formOpenEdit(entry));
    EXPECT_EQ(boxes.texts(), QStringList{"Only a full administrator can edit vacation entries."});

    // The level the session holds is not enough: the stored one must say so too.
    boxes.clear();
    become(bob, 2);
    mine();
    EXPECT_FALSE(editor->formOpenEdit(entry));

    boxes.clear();
    become(ann, 2);
    mine();
    EXPECT_FALSE(editor->formOpenEdit(entry + 1));
    EXPECT_EQ(boxes.texts(), QStringList{"Could not open selected vacation entry."});
    EXPECT_TRUE(!editor || !editor->isLoaded());
}

// The "garbled" From shows as the fixture's date, May 6, 2024, and the unpadded "6/7/2024" reads
// as June 7. Apply stays disabled until something changes.
TEST_F(EntryEditorTest, SavingWritesOnlyTheChangedColumnsAndMarksTheEntryNotApplied) {
    // A date another client wrote in a form of its own is read; one that is no date shows today.
    const qint32 entry = addEntry(bob, "garbled", "6/7/2024", 1, "Away", 2);
    ASSERT_TRUE(editor->formOpenEdit(entry));
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Edit Vacation");
    EXPECT_TRUE(textsFit(editor));
    EXPECT_EQ(child<QLineEdit>("txtUserEdit")->text(), "Ray, Bob");
    EXPECT_EQ(child<QLineEdit>("txtApprovedByEdit")->text(), "Lee, Ann");
    EXPECT_EQ(child<QDateEdit>("dtpFromEdit")->date(), QDate(2024, 5, 6));
    EXPECT_EQ(child<QDateEdit>("dtpToEdit")->date(), QDate(2024, 6, 7));
    EXPECT_FALSE(child<QPushButton>("cmdApply")->isEnabled());

    // OK without a change closes without a question.
    editor->cmdOK_Click();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(!editor || !editor->isLoaded());

    mine();
    ASSERT_TRUE(editor->formOpenEdit(entry));
    TraceRecorder trace;
    child<QLineEdit>("txtAutoMemoEdit")->setText("Fishing");
    EXPECT_TRUE(child<QPushButton>("cmdApply")->isEnabled());
    editor->cmdApply_Click();
    // Changing only the memo produces one UPDATE that assigns W3 and resets W8 to 0, keyed by W2.
    // Both stored date texts stay exactly as they were.
    EXPECT_EQ(trace.texts.filter("UPDATE W").size(), 1);
    EXPECT_TRUE(trace.texts.filter("UPDATE W").value(0).startsWith(QString("UPDATE W SET W3 = \"")));
    EXPECT_TRUE(trace.texts.filter("UPDATE W").value(0).endsWith(QString("\", W8 = 0 WHERE W2 = %1").arg(entry)));
    EXPECT_EQ(schedule(), QStringList{QString("%1|%2|garbled|6/7/2024|1|Fishing|0").arg(bob).arg(ann)});
    EXPECT_FALSE(child<QPushButton>("cmdApply")->isEnabled());

    // OK after a change asks: Cancel keeps the dialog and the change, No drops it.
    child<QDateEdit>("dtpToEdit")->setDate(QDate(2024, 6, 8));
    // Answers are used in order. The first OK gets Cancel and keeps the form and Apply. The second
    // gets Yes and writes the new To as "06/08/2024", while From stays "garbled".
    boxes.messageAnswers = {BoxResult::Cancel, BoxResult::Yes};
    editor->cmdOK_Click();
    EXPECT_TRUE(editor->isLoaded());
    EXPECT_TRUE(child<QPushButton>("cmdApply")->isEnabled());
    editor->cmdOK_Click();
    EXPECT_EQ(boxes.texts().filter("Do you want to save").size(), 2);
    EXPECT_EQ(schedule(), QStringList{QString("%1|%2|garbled|06/08/2024|1|Fishing|0").arg(bob).arg(ann)});
}

// Moving From to May 6, the fixture's date, makes the entry cover today. With auto update on,
// Apply sets Bob's status to VACA at once and stores W8 as 1.
TEST_F(EntryEditorTest, AChangeCoveringTodaySetsTheStatusAtOnceWhenAutoUpdateIsOn) {
    gobjDBAdmin.mbAutoUpdateVacation = true;
    const qint32 entry = addEntry(bob, "06/03/2024", "06/07/2024", 1, "Beach");
    ASSERT_TRUE(editor->formOpenEdit(entry));
    child<QDateEdit>("dtpFromEdit")->setDate(QDate(2024, 5, 6));
    editor->cmdApply_Click();
    EXPECT_EQ(statusOf(bob), "VACA");
    EXPECT_EQ(rows(QString("SELECT W8 FROM W WHERE W2 = %1").arg(entry)), QStringList{"1"});
}

// The first delete, answered No, keeps the row. The second, answered Yes, removes it and closes
// the form without saving the pending memo. Each click asks the question once.
TEST_F(EntryEditorTest, DeleteAsksOnceAndDropsPendingChanges) {
    const qint32 entry = addEntry(bob, "06/03/2024", "06/07/2024");
    ASSERT_TRUE(editor->formOpenEdit(entry));
    child<QLineEdit>("txtAutoMemoEdit")->setText("Pending");
    boxes.messageAnswers = {BoxResult::No, BoxResult::Yes};
    editor->cmdDelete_Click();
    EXPECT_EQ(count("W"), 1);
    editor->cmdDelete_Click();
    EXPECT_EQ(boxes.texts(), QStringList(2, "Are you sure you want to delete this vacation entry?"));
    EXPECT_EQ(count("W"), 0);
    EXPECT_TRUE(!editor || !editor->isLoaded());
}

} // namespace
