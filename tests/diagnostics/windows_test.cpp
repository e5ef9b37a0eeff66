/*
 * Opens each diagnostics window against a connected test database, logged in as a level-2 user
 * with debug on, finds its controls by object name and clicks them, then checks message boxes,
 * focus, engine state and layout. The fixture sets the stored database location to the connected
 * database, which the table test's drop guard and verify rely on. Closed windows are destroyed by
 * flushing deferred deletions before each test ends.
 */
#include "support/connecteddatabase.h"
#include "support/textfit.h"

#include "diagnostics/widgets/frmCommand.h"
#include "diagnostics/widgets/frmConsole.h"
#include "diagnostics/widgets/frmCreateTableTest.h"
#include "diagnostics/widgets/frmDebugWindow.h"
#include "diagnostics/widgets/frmRegTest.h"
#include "diagnostics/widgets/frmTestModule.h"
#include "platform/filechooser.h"
#include "session/classMyPreferences.h"
#include "setup/extractresource.h"
#include "toolkit/widgets/twips.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

class DiagnosticsWindows : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        ann = addUser("Ann", "Lee", 2);
        logIn(ann, "Ann Lee", 2);
        gobjMyPreferences.mbEnableDebug = true;
        gobjMyPreferences.strDbLocation = db.path;
        boxes.clear();
    }
    // Looks a child up by object name and records a failure naming it when absent, without
    // stopping the test.
    template <class T> static T* child(const QWidget* window, const QString& name) {
        T* found = window->findChild<T*>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    static void click(const QWidget* window, const char* button) { child<QPushButton>(window, button)->click(); }
    qint32 ann = 0;
};

class NoActions : public TestModuleActions {
public:
    // Does nothing and reports Skipped, so starting a test from the window runs no real action.
    ActionOutcome run(int) override { return ActionOutcome::Skipped; }
};

TEST_F(DiagnosticsWindows, TestModuleTicksEveryBoxRefusesABadStartAndShowsItselfWhenStopped) {
    NoActions actions;
    auto* module = new frmTestModule(&actions);
    module->show();
    EXPECT_TRUE(textsFit(module));
    EXPECT_EQ(frmTestModule::instance(), module);
    auto* frequency = child<QLineEdit>(module, "txtCommandFrequency");
    auto* duration = child<QLineEdit>(module, "txtTestDuration");
    EXPECT_EQ(frequency->text(), "");
    // cmdSelect ticks every box and every engine action, down to index 25; cmdUnselect clears them
    // all.
    click(module, "cmdSelect");
    EXPECT_TRUE(child<QCheckBox>(module, "chkAction(25)")->isChecked());
    for (int i = 0; i < kTestActionCount; ++i)
        EXPECT_TRUE(module->engine().isTicked(i)) << i;
    click(module, "cmdUnselect");
    EXPECT_FALSE(module->engine().anyTicked());

    // A refusal shows its text and moves focus to the entry it names, frequency first.
    click(module, "cmdStart");
    EXPECT_EQ(boxes.texts(), QStringList{"Please specify command frequency."});
    EXPECT_EQ(module->focusWidget(), frequency);
    frequency->setText("0.5");
    duration->setText("x");
    // With a frequency set but a non-numeric duration, the second box is the duration range text
    // and focus moves to the duration entry.
    click(module, "cmdStart");
    EXPECT_EQ(boxes.texts().value(1), "the test duration must be between 1 and 10080 minutes.");
    EXPECT_EQ(module->focusWidget(), duration);
    duration->setText("1");
    // Ticking a box by hand reaches the engine, so the third start succeeds: no new box appears,
    // 0.5 s becomes a 500 ms command interval, and the window hides while the test runs.
    child<QCheckBox>(module, "chkAction(22)")->setChecked(true);
    click(module, "cmdStart");
    EXPECT_EQ(boxes.texts().size(), 2);
    EXPECT_TRUE(module->engine().isRunning());
    EXPECT_EQ(module->engine().commandTimer().interval(), 500);
    EXPECT_FALSE(module->isVisible());

    // Stopping shows the window again; cancelling then clears the single-instance pointer.
    module->cmdStop_Click();
    EXPECT_FALSE(module->engine().isRunning());
    EXPECT_TRUE(module->isVisible());
    click(module, "cmdCancel");
    EXPECT_EQ(frmTestModule::instance(), nullptr);
    // Processes pending deferred deletions so the closed window is destroyed before the fixture
    // tears down.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DiagnosticsWindows, NetListenShowsTheNewestLinesAndDropsLinesAfterItClosed) {
    frmDebugWindow* window = frmDebugWindow::formShow(nullptr);
    ASSERT_TRUE(window);
    EXPECT_TRUE(textsFit(window));
    EXPECT_EQ(frmDebugWindow::formShow(nullptr), window); // one instance
    // displayLine writes to the open instance, and lines are joined with newlines, oldest first.
    frmDebugWindow::displayLine("first");
    EXPECT_EQ(window->text(), "first");
    frmDebugWindow::displayLine("second");
    EXPECT_EQ(window->text(), "first\nsecond");
    // Two earlier lines plus kNetListenLines + 3 more make kNetListenLines + 5; only the newest
    // kNetListenLines remain, ending with index kNetListenLines + 2.
    for (int i = 0; i < frmDebugWindow::kNetListenLines + 3; ++i)
        window->display(QString("line %1").arg(i));
    const QStringList lines = window->text().split('\n');
    EXPECT_EQ(lines.size(), frmDebugWindow::kNetListenLines);
    EXPECT_EQ(lines.last(), QString("line %1").arg(frmDebugWindow::kNetListenLines + 2));

    window->formClose();
    EXPECT_EQ(frmDebugWindow::instance(), nullptr);
    frmDebugWindow::displayLine("late"); // dropped, nothing reopens
    EXPECT_EQ(frmDebugWindow::instance(), nullptr);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // A window opened after the old one was deleted starts with no text.
    frmDebugWindow* again = frmDebugWindow::formShow(nullptr);
    EXPECT_EQ(again->text(), "");
    again->formClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DiagnosticsWindows, CommandPromptClosesAfterARefusalAndStaysAfterACommand) {
    auto* prompt = new frmCommand;
    prompt->show();
    EXPECT_TRUE(textsFit(prompt));
    auto* line = child<QLineEdit>(prompt, "txtCommand");
    EXPECT_EQ(line->maxLength(), 250);
    line->setText("do autodelete 01/01/2024");
    // A command that runs clears the line and leaves the prompt loaded.
    click(prompt, "cmdEnter");
    EXPECT_TRUE(prompt->isLoaded());
    EXPECT_EQ(line->text(), "");
    line->setText("do");
    // A command refused for a missing parameter shows its message and unloads the prompt.
    click(prompt, "cmdEnter");
    EXPECT_EQ(boxes.texts(), QStringList{"Missing parameter."});
    EXPECT_FALSE(prompt->isLoaded());
    delete prompt;
}

TEST_F(DiagnosticsWindows, TableTestCreatesAndDropsTickedTablesInOrderAndGuardsDrop) {
    QTemporaryDir dir;
    const QString file = dir.filePath("tables.dat");
    ASSERT_EQ(extractResourceToFile(101, "CUSTOM", file), 0); // the blank database template
    auto* window = frmCreateTableTest::formShow(nullptr);
    EXPECT_TRUE(textsFit(window));
    auto* path = child<QLineEdit>(window, "txtDbPath");
    // The path starts at a default ending in /blank.mdb, and the box named chkN carries the
    // caption B.
    EXPECT_TRUE(path->text().endsWith("/blank.mdb"));
    auto* a = child<QCheckBox>(window, "chkA");
    auto* b = child<QCheckBox>(window, "chkN");
    EXPECT_EQ(b->text(), "B");

    // With no table ticked, create reports nothing.
    click(window, "cmdCreate");
    EXPECT_TRUE(boxes.texts().isEmpty());
    path->setText(file);
    a->setChecked(true);
    b->setChecked(true);
    click(window, "cmdCreate");
    // Ticked tables are handled in order with one box per table, and their boxes are unticked
    // afterwards.
    EXPECT_EQ(boxes.texts(), QStringList({"A: True", "B: True"}));
    EXPECT_FALSE(a->isChecked());
    EXPECT_FALSE(b->isChecked());

    boxes.clear();
    a->setChecked(true);
    // The create of A and the drop of B give one report each, in click order.
    click(window, "cmdCreate");
    b->setChecked(true);
    click(window, "cmdDrop");
    EXPECT_EQ(boxes.texts(), QStringList({"A: False", "B: True"}));

    boxes.clear();
    // Drop refuses a path equal to the client's own database and refuses anyone below full
    // administrator; neither refusal unticks A, and table A of the connected database keeps its
    // row.
    path->setText(db.path); // the database this client works on
    a->setChecked(true);
    click(window, "cmdDrop");
    gobjMyPreferences.intAdmin = 1;
    path->setText(file);
    click(window, "cmdDrop");
    EXPECT_EQ(boxes.texts(), QStringList({"The tables of the database this client is connected to cannot be dropped.",
                                          "Only a full administrator may drop tables."}));
    EXPECT_TRUE(a->isChecked());
    EXPECT_EQ(cell("SELECT COUNT(*) FROM A"), "1");

    boxes.clear();
    path->clear();
    // Verify asks for a path when the entry is empty, then reports True for the connected database
    // and False for the test file.
    click(window, "cmdVerify");
    path->setText(db.path);
    click(window, "cmdVerify");
    path->setText(file);
    click(window, "cmdVerify");
    EXPECT_EQ(boxes.texts(), QStringList({"Please enter a database to test.", "True", "False"}));

    FileChooserRecorder files;
    // Swaps in a recording file chooser for this scope; it answers with the queued path and
    // records the dialog title.
    ScopedOverride<FileChooser> chooser{setFileChooser, &files};
    files.answers << QString("/tmp/chosen.dat");
    click(window, "cmdBrowse");
    EXPECT_EQ(path->text(), "/tmp/chosen.dat");
    EXPECT_EQ(files.requests.value(0).title, "Select database location...");
    window->formClose();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DiagnosticsWindows, ConsoleAnswersNodeClicksAndKeepsItsSplitterInBounds) {
    frmConsole* console = frmConsole::formShow();
    EXPECT_TRUE(textsFit(console));
    auto* tree = child<QTreeWidget>(console, "tvTreeView");
    auto* list = child<QListWidget>(console, "lvListView");
    auto* strip = child<QWidget>(console, "imgSplitter");
    // Top-level nodes 0 and 1 plus the first three children of node 1.
    QList<QTreeWidgetItem*> nodes{tree->topLevelItem(0), tree->topLevelItem(1)};
    for (int i = 0; i < 3; ++i)
        nodes << tree->topLevelItem(1)->child(i);
    for (QTreeWidgetItem* node : nodes)
        console->tvTreeView_NodeClick(node);
    // Five clicks raise four boxes, so one of these nodes answers without a box, and none of them
    // fills the list.
    EXPECT_EQ(boxes.texts(), QStringList({"Status Table", "Notes", "Phone Messages", "Vacation Requests"}));
    EXPECT_EQ(list->count(), 0);

    // The console's width is held at no less than 3000 twips, so asking for 2000 gives 3000.
    console->resize(twips(2000), console->height());
    EXPECT_EQ(console->width(), twips(3000));
    console->resize(twips(6500), twips(6500));
    // A split requested at 1000 twips still leaves the tree 1500 twips wide, its lower bound; the
    // full width leaves 1500 twips to the tree's right.
    console->SizeControls(twips(1000));
    EXPECT_EQ(tree->width(), twips(1500));
    console->SizeControls(console->width());
    EXPECT_EQ(tree->width(), console->width() - twips(1500));
    EXPECT_EQ(list->height(), tree->height());
    EXPECT_EQ(strip->height(), tree->height());
    console->formClose();
    EXPECT_FALSE(console->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

TEST_F(DiagnosticsWindows, RegistryTestShowsItsInertControlsAndCloses) {
    frmRegTest* window = frmRegTest::formShow(nullptr);
    EXPECT_TRUE(textsFit(window));
    // The startup button raises no box.
    click(window, "cmdAddStartup");
    EXPECT_TRUE(boxes.texts().isEmpty());
    window->formClose();
    EXPECT_FALSE(window->isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
