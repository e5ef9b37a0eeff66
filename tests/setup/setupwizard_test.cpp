/*
 * Drives the database setup wizard through its buttons, with the message boxes and the file
 * chooser replaced by recorders. Each test queues the answers first, then checks the step reached,
 * the boxes shown and the files left on disk. The fixture installs the recorders in SetUp. It also
 * saves the global administrator settings and restores them in TearDown, because finishing the
 * wizard writes into gobjDBAdmin. Steps run from 1, the location, to 4, and Next checks the
 * current step before moving on. The database file is written at Finish, and one test fixes the
 * clock so the stored creation date is known.
 */
#include "db/filecheck.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/datetext.h"
#include "platform/environment.h"
#include "platform/filechooser.h"
#include "session/classDBAdmin.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "support/dictionaryfixture.h"
#include "support/textfit.h"
#include "support/tracerecorder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Members are built in declaration order, so the recorders and the temporary folder exist before
// the wizard and outlive it. The wizard is only constructed here; each test shows it or runs it
// modally itself.
class SetupWizardTest : public testing::Test {
protected:
    void SetUp() override {
        buildDictionaryOnce();
        setBoxService(&boxes);
        setFileChooser(&chooser);
        // This copy is taken before any test can press Finish, which sets strDBName on the global.
        // TearDown puts it back so later tests start from the same administrator settings.
        savedAdmin = gobjDBAdmin;
    }
    void TearDown() override {
        gobjDBAdmin = savedAdmin;
        // The services are uninstalled in reverse order of SetUp, while the recorders they point
        // at still exist.
        setFileChooser(nullptr);
        setBoxService(nullptr);
    }

    // Looks a widget up by object name and returns null when no child has that name. The helpers
    // below dereference the result directly.
    template <class T> T* child(const char* name) const { return wizard.findChild<T*>(QString::fromLatin1(name)); }
    QLineEdit* path() const { return child<QLineEdit>("txtDbPath"); }
    QLineEdit* name() const { return child<QLineEdit>("txtDBName"); }
    void click(const char* button) const { child<QPushButton>(button)->click(); }
    // Enabled state of Back, Next and Finish, and which of Next and Finish is the default.
    QString buttons() const {
        QString s;
        for (const char* b : {"cmdBack", "cmdNext", "cmdFinish"})
            s += child<QPushButton>(b)->isEnabled() ? '1' : '0';
        // On the first step only Next is enabled and it is the default, giving "010N". On the last
        // step Back and Finish are enabled and Finish is the default, giving "101F".
        return s + (child<QPushButton>("cmdFinish")->isDefault() ? 'F' : 'N');
    }
    // Browses to a file: the chooser answers with it.
    void browseTo(const QString& file) {
        // Replaces any answers left from earlier browsing, so the next Browse click consumes
        // exactly this file.
        chooser.answers = {file};
        click("cmdBrowse");
    }

    DictionaryDefaultsGuard defaults;
    BoxRecorder boxes;
    FileChooserRecorder chooser;
    classDBAdmin savedAdmin;
    // Holds every database file the tests create and removes the folder when the fixture is
    // destroyed.
    QTemporaryDir dir;
    frmDbSetupWizard wizard;
};

// Walks all four steps. An existing file is confirmed at step 1, the name is set at step 2, one
// option is cleared at step 3, and Finish writes the database. The single row of table A is then
// decoded field by field.
TEST_F(SetupWizardTest, FourStepsCreateADatabaseOverAConfirmedOldFile) {
    // With a fixed time the creation date written at Finish is known: 6 May 2024 comes back as
    // "05/06/2024".
    FixedClock clock(QDateTime(QDate(2024, 5, 6), QTime(16, 7, 8)));
    setClock(&clock);
    const QString target = dir.filePath("office.dat");
    // A file already at the target path makes step 1 ask whether to overwrite it.
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("an old file");
    old.close();

    wizard.show();
    EXPECT_EQ(wizard.windowTitle(), "Database Setup Wizard");
    EXPECT_EQ(buttons(), "010N");
    EXPECT_TRUE(textsFit(&wizard));
    // The chooser returns a name with no extension, and the wizard shows it with ".dat" appended.
    browseTo(dir.filePath("office"));
    EXPECT_EQ(path()->text(), target);
    // Yes lets Next advance. This question is the only box of the whole run, as the count after
    // Finish confirms.
    boxes.messageAnswers = {BoxResult::Yes};
    click("cmdNext");
    ASSERT_EQ(wizard.currentStep(), 2);
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text,
              "The file: '" + target + "' already exists.  Would you like to overwrite this file?");
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Question);
    EXPECT_TRUE(QFile::exists(target)); // kept until Finish
    EXPECT_EQ(buttons(), "110N");
    EXPECT_TRUE(child<QWidget>("pctDBName")->isVisible());
    EXPECT_FALSE(child<QWidget>("pctDBLocation")->isVisible());
    EXPECT_TRUE(textsFit(&wizard));

    name()->setText("Front Office");
    click("cmdNext");
    ASSERT_EQ(wizard.currentStep(), 3);
    // On step 3 the chat option is hidden, while the phone messages option can be unticked.
    EXPECT_FALSE(child<QCheckBox>("chkChat")->isVisible());
    EXPECT_TRUE(textsFit(&wizard));
    child<QCheckBox>("chkPhoneMessages")->setChecked(false);
    click("cmdNext");
    ASSERT_EQ(wizard.currentStep(), 4);
    EXPECT_EQ(buttons(), "101F");
    EXPECT_TRUE(textsFit(&wizard));

    // The trace is collected from here on, so it covers what Finish logs, including the INSERT
    // into A checked below.
    TraceRecorder trace;
    click("cmdFinish");
    // The clock is uninstalled once Finish has used it and before the local FixedClock goes out of
    // scope.
    setClock(nullptr);
    EXPECT_EQ(wizard.resultPath(), target);
    EXPECT_FALSE(wizard.isVisible());
    EXPECT_EQ(boxes.messages.size(), 1); // Finish reports nothing itself

    ASSERT_TRUE(validateDatabaseFile(target));
    EXPECT_EQ(gobjDBAdmin.strDBName, "Front Office");
    Connection file;
    file.open(target);
    // Setup leaves exactly one row in A. Its columns are read raw and decoded with each field's
    // id, because the stored form is coded.
    const auto row = file.query("SELECT A22, A18, A6, A11, A70, A7, A45 FROM A");
    ASSERT_EQ(row->rowCount, 1);
    const auto value = [&](int column, const classTableFields& field) {
        return decodeFromDB(row->value(0, column), field.lngID).toString();
    };
    EXPECT_EQ(value(0, fieldA22), "0");
    EXPECT_EQ(value(1, fieldA18), "1");
    EXPECT_EQ(value(2, fieldA6), "05/06/2024");
    EXPECT_EQ(value(3, fieldA11), "2.0.2");
    EXPECT_EQ(value(4, fieldA70), "2.0.1");

    // The id and key list never reach the trace.
    const QString id = value(5, fieldA7);
    const QString keys = value(6, fieldA45);
    const QString all = trace.texts.join('\n');
    ASSERT_TRUE(all.contains("INSERT INTO A (")) << all.toStdString();
    EXPECT_FALSE(all.contains(id));
    // Searching a 24-character prefix also catches a trace that holds only the start of the key
    // list.
    EXPECT_FALSE(all.contains(keys.left(24)));
}

// Each browse starts from the path shown after the one before. ".dat" is added unless the chosen
// name already ends in exactly lowercase ".dat", so "office.DAT" becomes "office.DAT.dat".
TEST_F(SetupWizardTest, BrowseAppendsTheExtensionUnlessItEndsInDatExactly) {
    const QString folder = dir.path() + "/";
    const struct {
        std::optional<QString> answer;
        QString shown;
    } cases[] = {
        {folder + "office", folder + "office.dat"},
        {folder + "office.DAT", folder + "office.DAT.dat"},
        {folder + "office.dat", folder + "office.dat"},
        {std::nullopt, folder + "office.dat"}, // cancelled: unchanged
    };
    wizard.show();
    for (const auto& c : cases) {
        // A nullopt answer plays a cancelled dialog, which leaves the last path shown in place.
        chooser.answers = {c.answer};
        click("cmdBrowse");
        EXPECT_EQ(path()->text(), c.shown);
    }
    // A cancelled dialog still counts as a request. The last request shows the suggested name,
    // title, filter and starting folder the wizard passes.
    ASSERT_EQ(chooser.requests.size(), 4);
    const FileDialogRequest& r = chooser.requests.last();
    EXPECT_EQ(r.fileName, "Brevantix.dat");
    EXPECT_EQ(r.title, "Select database location...");
    // The filter is written as description|pattern pairs separated by bars.
    EXPECT_EQ(r.filter, "Brevantix Database (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_EQ(r.initialFolder, programFolder());
    EXPECT_TRUE(boxes.messages.isEmpty());
}

// Each bad path keeps the wizard on step 1 and shows one exclamation box. For the missing folder,
// the message names the deepest folder followed by "/." rather than the file.
TEST_F(SetupWizardTest, TheLocationStepRefusesBadPaths) {
    // Two levels of folders are missing here, and checking the path must not create them, as the
    // last assertion shows.
    const QString missing = dir.filePath("missing/sub/new.dat");
    const struct {
        QString path;
        QString message;
    } cases[] = {
        {"", "Please enter a valid path for the database."},
        {missing,
         "Could not validate the path: '" + dir.path() +
             "/missing/sub/.'  Please make sure the path exists and that all users have full permissions on it."},
        {dir.path() + "/", "Please include the name of the file to store the database."},
    };
    wizard.show();
    for (const auto& c : cases) {
        // Clears the boxes from the case before, so each case's single box is counted on its own.
        boxes.clear();
        path()->setText(c.path);
        click("cmdNext");
        EXPECT_EQ(wizard.currentStep(), 1);
        ASSERT_EQ(boxes.messages.size(), 1) << c.path.toStdString();
        EXPECT_EQ(boxes.messages[0].text, c.message);
        EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
    }
    EXPECT_FALSE(QDir(dir.filePath("missing")).exists());
}

// No to the overwrite question empties the path and stays on step 1. After going forward with Yes
// and coming back, Next asks again, so the check runs each time step 1 is left.
TEST_F(SetupWizardTest, NoToOverwriteEmptiesThePathAndGoingBackAsksAgain) {
    const QString existing = dir.filePath("old.dat");
    // This creates an empty file, and the file existing is enough to raise the question.
    QFile(existing).open(QIODevice::WriteOnly);
    wizard.show();
    path()->setText(existing);
    boxes.messageAnswers = {BoxResult::No};
    click("cmdNext");
    EXPECT_EQ(wizard.currentStep(), 1);
    EXPECT_EQ(path()->text(), "");

    path()->setText(existing);
    boxes.messageAnswers = {BoxResult::Yes};
    click("cmdNext");
    name()->setText("Office");
    click("cmdNext");
    click("cmdNext");
    ASSERT_EQ(wizard.currentStep(), 4);
    // Three clicks on Back take the wizard from step 4 to step 1.
    for (int i = 0; i < 3; ++i)
        click("cmdBack");
    EXPECT_EQ(wizard.currentStep(), 1);
    EXPECT_EQ(buttons(), "010N");
    EXPECT_EQ(name()->text(), "Office"); // the steps keep what was entered
    boxes.clear();
    boxes.messageAnswers = {BoxResult::Yes};
    click("cmdNext");
    EXPECT_EQ(wizard.currentStep(), 2);
    EXPECT_EQ(boxes.messages.size(), 1); // the question again
}

// A name made only of blanks is accepted, so the check refuses an empty string and the double
// quote, not blank content.
TEST_F(SetupWizardTest, TheNameStepRefusesAnEmptyNameAndADoubleQuote) {
    wizard.show();
    // A file that does not exist needs no confirmation, so no box answers are queued.
    path()->setText(dir.filePath("new.dat"));
    click("cmdNext");
    ASSERT_EQ(wizard.currentStep(), 2);
    const struct {
        QString name;
        QString message; // "" when accepted
    } cases[] = {
        {"", "Please enter a database name."},
        {"The \"Office\"",
         "The database name contains an invalid character.  The following character(s) are not valid:  \""},
        {"   ", ""},
    };
    // The cases run in order on the same wizard. The refused names keep it on step 2, and the last
    // name moves it to step 3.
    for (const auto& c : cases) {
        boxes.clear();
        name()->setText(c.name);
        click("cmdNext");
        if (c.message.isEmpty()) {
            EXPECT_EQ(wizard.currentStep(), 3);
            EXPECT_TRUE(boxes.messages.isEmpty());
        } else {
            EXPECT_EQ(wizard.currentStep(), 2);
            ASSERT_EQ(boxes.messages.size(), 1);
            EXPECT_EQ(boxes.messages[0].text, c.message);
        }
    }
}

// dbSetupWizard shows the wizard modally and blocks, so the clicks are queued with a zero-delay
// timer that runs inside the modal event loop. Cancel after step 1 must return an empty path and
// write no file.
TEST_F(SetupWizardTest, CancelFromTheModalWizardCreatesNothing) {
    const QString target = dir.filePath("new.dat");
    chooser.answers = {target};
    QTimer::singleShot(0, [] {
        auto* modal = QApplication::activeModalWidget();
        ASSERT_NE(modal, nullptr);
        modal->findChild<QPushButton*>("cmdBrowse")->click();
        // Next succeeds on step 1, because the chosen file does not exist yet and no question is
        // asked.
        modal->findChild<QPushButton*>("cmdNext")->click();
        modal->findChild<QPushButton*>("cmdCancel")->click();
    });
    EXPECT_EQ(frmDbSetupWizard::dbSetupWizard(), "");
    EXPECT_FALSE(QFile::exists(target));
    // A single request shows that the browse click reached the recorder through the modal wizard.
    EXPECT_EQ(chooser.requests.size(), 1);
}

} // namespace
