/*
 * Drives the bulletin post add/edit dialog through its widgets, which it finds by object name, and
 * checks what the dialog shows, which message boxes it raises and what ends up stored. Each test
 * gets a fresh dialog in SetUp, built after the base SetUp has run, and destroyed in TearDown
 * before the base TearDown. Several tests also build local dialogs and call loadAdd or loadEdit on
 * them. Results are read back through boxes, pass, stored and postCount. Helpers turn widget state
 * into short strings and reduce traced SQL so that it can be compared.
 */
#include "bulletinfixture.h"

#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/datetyping.h"
#include "support/textfit.h"
#include "support/tracerecorder.h"
#include "toolkit/widgets/multilinetextbox.h"

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTimer>

namespace {

// Fixture whose helpers find the dialog's children by object name. The pane argument, "Add" or
// "Edit", picks which of the two sets of similarly named controls is meant.
class EditorTest : public BulletinTest {
protected:
    // findChild searches the whole child tree and returns null when no child has that name, so a
    // misspelled name fails at the first dereference.
    template <class T> T* child(const QString& name) const { return editor->findChild<T*>(name); }
    QLineEdit* line(const QString& name) const { return child<QLineEdit>(name); }
    QDateEdit* date(const QString& name) const { return child<QDateEdit>(name); }
    QComboBox* groups(const QString& pane) const { return child<QComboBox>("cboDisplayFor" + pane); }
    MultiLineTextBox* message(const QString& pane) const { return child<MultiLineTextBox>("txtMessage" + pane); }
    QPushButton* button(const QString& name) const { return child<QPushButton>(name); }
    // Setting the index alone does not run the dialog's reaction to a user pick, so activated is
    // emitted afterwards as a user choice would. findText gives -1 for an unlisted name, which
    // clears the selection.
    void chooseGroup(const QString& pane, const QString& name) const {
        QComboBox* list = groups(pane);
        list->setCurrentIndex(list->findText(name));
        emit list->activated(list->currentIndex());
    }
    // Gives an empty string when nothing in the dialog has focus, so the comparison fails instead
    // of dereferencing null.
    QString focused() const { return editor->focusWidget() ? editor->focusWidget()->objectName() : QString(); }
    // Whether the user can change the period, the group, the delete, the subject and the message of the post.
    static QString changeable(const frmBulletinBoardAddEdit& dialog) {
        QString s;
        // Builds six characters in a fixed order: From, Until, group and Delete (enabled or not),
        // then subject and message. A '1' means changeable, so "111111" is fully editable and
        // "000000" is read-only.
        for (const char* name : {"dtpDisplayFromEdit", "dtpDisplayUntilEdit", "cboDisplayForEdit", "cmdDelete"})
            s += dialog.findChild<QWidget*>(name)->isEnabled() ? '1' : '0';
        // For the two text fields the flag read is read-only, so it is inverted to keep '1'
        // meaning changeable.
        s += dialog.findChild<QLineEdit*>("txtSubjectEdit")->isReadOnly() ? '0' : '1';
        s += dialog.findChild<MultiLineTextBox*>("txtMessageEdit")->isReadOnly() ? '0' : '1';
        return s;
    }
    // The UPDATE statements traced so far, each reduced to its assigned columns and its condition.
    QStringList updates(const TraceRecorder& trace) const {
        QStringList found;
        // Captures each assigned column name, such as B8 out of "B8 = ". It is static so the
        // pattern is compiled once for all calls.
        static const QRegularExpression assigned(R"((B\d+) = )");
        for (const QString& text : trace.texts)
            if (text.startsWith("UPDATE B SET ")) {
                QStringList columns;
                // Only the text before WHERE is scanned, so a column named in the condition is
                // never counted as assigned. For "UPDATE B SET B5 = x, B8 = y WHERE B1 = 7" the
                // entry becomes "B5,B8 WHERE B1 = 7".
                for (auto m = assigned.globalMatch(text.section(" WHERE ", 0, 0)); m.hasNext();)
                    columns << m.next().captured(1);
                found << columns.join(',') + " WHERE " + text.section(" WHERE ", 1);
            }
        return found;
    }

    // The dialog is constructed only after the base SetUp, so whatever that setup prepares is in
    // place when the constructor runs.
    void SetUp() override {
        BulletinTest::SetUp();
        editor = std::make_unique<frmBulletinBoardAddEdit>();
    }
    // The dialog is destroyed first, so it does not outlive what the base teardown removes.
    void TearDown() override {
        editor.reset();
        BulletinTest::TearDown();
    }

    std::unique_ptr<frmBulletinBoardAddEdit> editor;
};

// Checks the Add pane's defaults, then picks a group, fills in subject and message, and adds. The
// stored values show where each field goes: B2 the author, B3 the group, B4 the creation time, B5
// and B6 the period, B7 the message and B8 the subject.
TEST_F(EditorTest, ANewPostIsStoredForTheChosenGroupAndPeriod) {
    ASSERT_TRUE(editor->loadAdd());
    editor->show();
    EXPECT_EQ(editor->windowTitle(), "Post Bulletin Board Message");
    EXPECT_TRUE(child<QWidget>("pctAdd")->isVisible());
    EXPECT_FALSE(child<QWidget>("pctEdit")->isVisible());
    EXPECT_EQ(line("txtFromAdd")->text(), "Lee, Ann");
    EXPECT_FALSE(line("txtFromAdd")->isEnabled());
    EXPECT_EQ(line("txtOnAdd")->text(), "05/06/2024 10:00:00 AM");
    EXPECT_EQ(date("dtpDisplayFromAdd")->text(), "05/06/2024");
    EXPECT_EQ(groups("Add")->currentText(), "<select group>");
    EXPECT_EQ(groups("Add")->count(), 3) << "<select group>, All and Sales: only global groups";
    EXPECT_EQ(line("txtSubjectAdd")->maxLength(), 120);
    EXPECT_EQ(message("Add")->maxLength(), 2000);
    EXPECT_TRUE(textsFit(editor.get()));

    chooseGroup("Add", "Sales");
    line("txtSubjectAdd")->setText("Lunch");
    message("Add")->setText("Pizza\nat noon");
    button("cmdAdd")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"The post has been added to the Bulletin Board."});
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Information);
    EXPECT_EQ(pass.passes, 1);
    // A successful add unloads the dialog, and the pass count rises by one.
    EXPECT_FALSE(editor->isLoaded());
    ASSERT_EQ(postCount(), 1);
    // The single new post is expected to have id 1.
    const qint32 id = 1;
    EXPECT_EQ(stored(id, "B2"), QString::number(ann));
    EXPECT_EQ(stored(id, "B3"), QString::number(sales));
    EXPECT_EQ(stored(id, "B4"), "05/06/2024 10:00:00 AM");
    EXPECT_EQ(stored(id, "B5"), "05/06/2024");
    EXPECT_EQ(stored(id, "B6"), "05/06/2024");
    EXPECT_EQ(stored(id, "B8"), "Lunch");
    EXPECT_EQ(stored(id, "B7"), "Pizza\nat noon");
}

// Dates typed with the keyboard, rather than set in code, must be what gets stored. "5/7/2024" is
// stored as "05/07/2024", so month and day are zero-padded. On edit, only the typed Until date
// changes, while From keeps day(0).
TEST_F(EditorTest, TypedDatesAreWhatAddAndApplyStore) {
    ASSERT_TRUE(editor->loadAdd());
    chooseGroup("Add", "All");
    line("txtSubjectAdd")->setText("Lunch");
    typeIntoDateBox(date("dtpDisplayFromAdd"), "5/7/2024");
    typeIntoDateBox(date("dtpDisplayUntilAdd"), "05/31/2024");
    clickWithMouse(button("cmdAdd"));
    EXPECT_EQ(boxes.texts(), QStringList{"The post has been added to the Bulletin Board."});
    ASSERT_EQ(postCount(), 1);
    EXPECT_EQ(stored(1, "B5"), "05/07/2024");
    EXPECT_EQ(stored(1, "B6"), "05/31/2024");

    const qint32 post = addPost(ann, kAll, day(0), day(2), "Old");
    // The successful add unloaded the first dialog, so a new one is made for the edit.
    editor = std::make_unique<frmBulletinBoardAddEdit>();
    ASSERT_TRUE(editor->loadEdit(post));
    typeIntoDateBox(date("dtpDisplayUntilEdit"), "12/31/2024");
    clickWithMouse(button("cmdApply"));
    EXPECT_EQ(stored(post, "B5"), day(0));
    EXPECT_EQ(stored(post, "B6"), "12/31/2024");
}

// "12/2" has no year, so it cannot be read. That read check comes before the period check, nothing
// is stored, and focus goes to the box that held the text.
TEST_F(EditorTest, AnUnreadDateIsReportedBeforeThePeriodAndNothingIsStored) {
    ASSERT_TRUE(editor->loadAdd());
    chooseGroup("Add", "All");
    line("txtSubjectAdd")->setText("Lunch");
    typeIntoDateBox(date("dtpDisplayUntilAdd"), "12/2");
    clickWithMouse(button("cmdAdd"));
    EXPECT_EQ(boxes.texts(), QStringList{"The date '12/2' could not be read.  Please enter the date as mm/dd/yyyy."});
    EXPECT_EQ(postCount(), 0);
    EXPECT_EQ(focused(), "dtpDisplayUntilAdd");
}

// Each click reports only the first check that fails: the period order, then the group, then the
// content. boxes is cleared between clicks so each expectation sees one message.
TEST_F(EditorTest, ANewPostIsCheckedForPeriodGroupAndContentInThatOrder) {
    ASSERT_TRUE(editor->loadAdd());
    editor->show();
    // Moving From to 05/07 puts it after the default Until of 05/06, so the period check is the
    // first to fail.
    date("dtpDisplayFromAdd")->setDate(QDate(2024, 5, 7));
    button("cmdAdd")->click();
    EXPECT_EQ(boxes.texts(),
              QStringList{"The post 'From' date must be the same, or earlier, than the post 'Until' date."});
    EXPECT_EQ(focused(), "dtpDisplayUntilAdd");
    date("dtpDisplayUntilAdd")->setDate(QDate(2024, 5, 7));

    boxes.clear();
    button("cmdAdd")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Please select a valid group"});
    EXPECT_EQ(focused(), "cboDisplayForAdd");
    chooseGroup("Add", "All");

    boxes.clear();
    button("cmdAdd")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"You must enter a subject or a message"});
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
    EXPECT_EQ(focused(), "txtSubjectAdd");
    EXPECT_EQ(postCount(), 0);

    // Blanks count as typed, and are stored trimmed.
    line("txtSubjectAdd")->setText("   ");
    boxes.clear();
    button("cmdAdd")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"The post has been added to the Bulletin Board."});
    EXPECT_EQ(stored(1, "B8"), "");
    EXPECT_EQ(stored(1, "B5"), "05/07/2024");
}

// The posting right is checked at two points. loadAdd refuses, and formOpenAdd shows the same
// refusal and returns without a modal window, which gives two boxes. A dialog loaded while posting
// was allowed still refuses at Add once the setting changes, stays loaded and stores nothing.
TEST_F(EditorTest, ThePostingRightIsAskedWhenItOpensAndAgainWhenItPosts) {
    gobjDBAdmin.intBBSPermissions = 2;
    become(bob, 1);
    EXPECT_FALSE(editor->loadAdd());
    frmBulletinBoardAddEdit::formOpenAdd(); // returns at once: nothing to show
    EXPECT_EQ(boxes.texts(), QStringList(2, "You do not have permission to post to the Bulletin Board."));
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);

    become(ann, 2);
    frmBulletinBoardAddEdit later;
    ASSERT_TRUE(later.loadAdd());
    later.findChild<QLineEdit*>("txtSubjectAdd")->setText("Hello");
    QComboBox* list = later.findChild<QComboBox*>("cboDisplayForAdd");
    // Index 1 is the first real group after "<select group>".
    list->setCurrentIndex(1);
    gobjDBAdmin.intBBSPermissions = 9; // changed by an administrator meanwhile: an unknown value lets nobody post
    boxes.clear();
    later.findChild<QPushButton*>("cmdAdd")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"You do not have permission to post to the Bulletin Board."});
    EXPECT_EQ(postCount(), 0);
    EXPECT_TRUE(later.isLoaded());
}

TEST_F(EditorTest, APostOpensForChangeOnlyForItsAuthorOrAFullAdministrator) {
    const qint32 bobs = addPost(bob, sales, day(0), day(2), "Bob's", "text", "05/02/2024 03:04:05 PM");
    const qint32 systems = addPost(0, kAll, day(0), day(2), "Welcome");
    // Each case gives the user and admin level passed to become, the post opened, and the expected
    // changeable string.
    const struct {
        qint32 user;
        qint32 admin;
        qint32 post;
        const char* expected;
    } cases[] = {
        {bob, 1, bobs, "111111"},    // the author
        {ann, 2, bobs, "111111"},    // a full administrator
        {cy, 0, bobs, "000000"},     // anybody else reads it only
        {ann, 2, systems, "000000"}, // "<SYSTEM>"'s post
    };
    // Every case opens its own dialog, so state from one user does not carry into the next.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "user " << c.user << ", post " << c.post);
        become(c.user, c.admin);
        frmBulletinBoardAddEdit dialog;
        ASSERT_TRUE(dialog.loadEdit(c.post));
        dialog.show();
        EXPECT_EQ(changeable(dialog), c.expected);
        // Apply starts disabled in every case, before any change has been made.
        EXPECT_FALSE(dialog.findChild<QPushButton*>("cmdApply")->isEnabled());
        EXPECT_TRUE(textsFit(&dialog));
        // Read-only or not, OK without a change closes at once.
        dialog.findChild<QPushButton*>("cmdOK")->click();
        EXPECT_FALSE(dialog.isLoaded());
    }
    EXPECT_TRUE(boxes.texts().isEmpty());

    // With the last case's user still in effect, opens Bob's post to check the texts of the Edit
    // pane.
    ASSERT_TRUE(editor->loadEdit(bobs));
    EXPECT_EQ(editor->windowTitle(), "Edit Bulletin Board Post");
    EXPECT_EQ(line("txtFromEdit")->text(), "Ray, Bob");
    EXPECT_EQ(line("txtOnEdit")->text(), "05/02/2024 03:04:05 PM");
    EXPECT_EQ(date("dtpDisplayUntilEdit")->text(), "05/08/2024");
    EXPECT_EQ(groups("Edit")->currentText(), "Sales");
    frmBulletinBoardAddEdit welcome;
    ASSERT_TRUE(welcome.loadEdit(systems));
    EXPECT_EQ(welcome.findChild<QLineEdit*>("txtFromEdit")->text(), "<SYSTEM>");
}

// Apply writes one UPDATE that names only the columns differing from what was last saved.
TEST_F(EditorTest, OnlyTheChangedColumnsAreWrittenAndDatesAsMonthDayYear) {
    const qint32 post = addPost(bob, sales, day(0), day(2), "Old", "Body");
    ASSERT_TRUE(editor->loadEdit(post));
    editor->show();
    TraceRecorder trace;
    line("txtSubjectEdit")->setText("New");
    EXPECT_TRUE(button("cmdApply")->isEnabled());
    button("cmdApply")->click();
    // A subject change alone writes only B8.
    EXPECT_EQ(updates(trace), QStringList{"B8 WHERE B1 = " + QString::number(post)});
    EXPECT_EQ(stored(post, "B8"), "New");
    EXPECT_FALSE(button("cmdApply")->isEnabled());
    EXPECT_EQ(pass.passes, 1);

    // A change back is a change; the dates go in as "mm/dd/yyyy".
    trace.texts.clear();
    line("txtSubjectEdit")->setText("Newer");
    line("txtSubjectEdit")->setText("New");
    date("dtpDisplayFromEdit")->setDate(QDate(2024, 5, 8));
    date("dtpDisplayUntilEdit")->setDate(QDate(2024, 12, 31));
    chooseGroup("Edit", "All");
    message("Edit")->setText("Other body");
    button("cmdApply")->click();
    // The columns come out as B5,B6,B3,B7,B8 even though the subject was changed first here.
    EXPECT_EQ(updates(trace), QStringList{"B5,B6,B3,B7,B8 WHERE B1 = " + QString::number(post)});
    EXPECT_EQ(stored(post, "B5"), "05/08/2024");
    EXPECT_EQ(stored(post, "B6"), "12/31/2024");
    EXPECT_EQ(stored(post, "B3"), QString::number(kAll));
    EXPECT_EQ(stored(post, "B7"), "Other body");

    // After an Apply, OK has nothing to ask.
    trace.texts.clear();
    button("cmdOK")->click();
    // Apply left nothing unsaved, so OK writes nothing and closes without asking.
    EXPECT_TRUE(updates(trace).isEmpty());
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// Cancel on the save question keeps the dialog loaded with its edit. No closes it without saving
// and without a pass.
TEST_F(EditorTest, OkAsksBeforeSavingAndNoOrCancelDoWhatTheySay) {
    const qint32 post = addPost(ann, kAll, day(0), day(0), "Old");
    ASSERT_TRUE(editor->loadEdit(post));
    editor->show();
    line("txtSubjectEdit")->setText("New");

    // One canned answer for the single question this click raises.
    boxes.messageAnswers = {BoxResult::Cancel};
    button("cmdOK")->click();
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text, "Do you want to save the changes made to this Bulletin Board entry?");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::None);
    EXPECT_TRUE(editor->isLoaded());
    EXPECT_EQ(line("txtSubjectEdit")->text(), "New");

    boxes.messageAnswers = {BoxResult::No};
    button("cmdOK")->click();
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_EQ(stored(post, "B8"), "Old");
    EXPECT_EQ(pass.passes, 0);
}

// For group 99 and for cysOwn the group list shows "<select group>", so Apply asks for a valid
// group and the stored subject stays "Old".
TEST_F(EditorTest, APostForAGroupNotListedAsksForAValidGroupWhenSaved) {
    for (const qint32 group : {99, cysOwn}) {
        SCOPED_TRACE(group);
        become(cy, 0);
        const qint32 post = addPost(cy, group, day(0), day(0), "Old");
        frmBulletinBoardAddEdit dialog;
        ASSERT_TRUE(dialog.loadEdit(post));
        EXPECT_EQ(dialog.findChild<QComboBox*>("cboDisplayForEdit")->currentText(), "<select group>");
        dialog.findChild<QLineEdit*>("txtSubjectEdit")->setText("New");
        boxes.clear();
        dialog.findChild<QPushButton*>("cmdApply")->click();
        EXPECT_EQ(boxes.texts(), QStringList{"Please select a valid group"});
        EXPECT_EQ(stored(post, "B8"), "Old");
    }
}

// No post was added, so id 4711 finds nothing. loadEdit fails with a critical box, and
// formOpenEdit raises a second box and returns.
TEST_F(EditorTest, APostThatIsGoneDoesNotOpen) {
    EXPECT_FALSE(editor->loadEdit(4711));
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_EQ(boxes.texts(), QStringList{"Could not open selected Bulletin Board post."});
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Critical);
    frmBulletinBoardAddEdit::formOpenEdit(4711); // shows nothing, so returns at once
    EXPECT_EQ(boxes.messages.size(), 2);
}

// Delete asks with a question box. No keeps the post, and Yes removes it and unloads the dialog
// with no pass.
TEST_F(EditorTest, DeleteAsksFirstAndRemovesThePostWithoutARefreshPass) {
    const qint32 post = addPost(ann, kAll, day(0), day(0));
    ASSERT_TRUE(editor->loadEdit(post));
    boxes.messageAnswers = {BoxResult::No};
    button("cmdDelete")->click();
    EXPECT_EQ(boxes.texts(), QStringList{"Are you sure you want to delete this Bulletin Board post?"});
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Question);
    EXPECT_EQ(postCount(), 1);
    boxes.messageAnswers = {BoxResult::Yes};
    button("cmdDelete")->click();
    EXPECT_EQ(postCount(), 0);
    EXPECT_FALSE(editor->isLoaded());
    EXPECT_EQ(pass.passes, 0);
}

// Lowering intAdmin after the post opened makes both Apply and the confirmed Delete refuse with
// the same text. The right is checked again at each action, not only at load.
TEST_F(EditorTest, ARightLostAfterOpeningRefusesTheSaveAndTheDelete) {
    const qint32 post = addPost(bob, sales, day(0), day(0), "Old");
    ASSERT_TRUE(editor->loadEdit(post));
    line("txtSubjectEdit")->setText("New");
    gobjMyPreferences.intAdmin = 1;
    button("cmdApply")->click();
    boxes.messageAnswers = {BoxResult::Yes};
    button("cmdDelete")->click();
    EXPECT_EQ(boxes.texts(), QStringList(2, "You do not have permission to change this Bulletin Board post."));
    EXPECT_EQ(stored(post, "B8"), "Old");
}

// formOpenEdit runs the dialog modally and blocks, so the zero-delay timer fires inside that modal
// loop. It finds the open dialog, switches the board off and refreshes, which must end the modal
// run. Deferred deletes are then processed before the top-level windows are checked, with the
// fixture's own editor excluded.
TEST_F(EditorTest, TheModalDialogEndsWhenTheBoardIsSwitchedOff) {
    const qint32 post = addPost(ann, kAll, day(0), day(0));
    bool seen = false;
    QTimer::singleShot(0, [&] {
        auto* open = qobject_cast<frmBulletinBoardAddEdit*>(QApplication::activeModalWidget());
        seen = open && open->isVisible();
        gobjDBAdmin.mbBBS = false;
        if (open)
            open->formRefresh();
    });
    frmBulletinBoardAddEdit::formOpenEdit(post);
    EXPECT_TRUE(seen);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const QWidget* window : QApplication::topLevelWidgets())
        EXPECT_TRUE(window == editor.get() || !qobject_cast<const frmBulletinBoardAddEdit*>(window))
            << "the dialog is gone";
}

} // namespace
