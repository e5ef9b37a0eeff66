/*
 * Tests promptForDatabase. It asks for a database file through the chooser until a valid one is
 * given or the user gives up. When session.windows.setupWizard is set, it first offers the setup
 * wizard. The fixture builds a database and makes its folder the program folder. It sets an
 * earlier location so a test can tell whether that changes. It counts calls to
 * session.program.terminate and writes a file that is not a database. The box and chooser services
 * are replaced by recorders for the fixture's lifetime.
 */
#include "platform/boxes.h"
#include "platform/environment.h"
#include "platform/filechooser.h"
#include "session/classMyPreferences.h"
#include "startup/promptfordatabase.h"
#include "startup/startupports.h"
#include "support/builtdatabase.h"
#include "support/dictionaryfixture.h"
#include "support/sessionfixture.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

const QString kNotValidDatabase = "The selected file is not a valid Brevantix database.";

class PromptForDatabase : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(db.build());
        setProgramFolder(db.dir.path());
        gobjMyPreferences.strDbLocation = "/earlier.dat";
        // Terminate is counted instead of run, so a give-up can be checked without ending the test
        // process.
        session.program.terminate = [this] { ++terminated; };
        junk = db.dir.filePath("notes.dat");
        QFile f(junk);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
    }
    void TearDown() override { setProgramFolder(QString()); }

    SessionGuard session;
    DictionaryDefaultsGuard guard;
    BuiltDatabase db;
    BoxRecorder boxes;
    FileChooserRecorder files;
    // Declared after the recorders, so both recorders exist before they are installed.
    ScopedOverride<BoxService> boxesInstalled{setBoxService, &boxes};
    ScopedOverride<FileChooser> filesInstalled{setFileChooser, &files};
    QString junk;
    int terminated = 0;
};

TEST_F(PromptForDatabase, ExistingFileUntilOneIsValid) {
    // Two refusals and then the database give two warnings and three chooser requests.
    files.answers = {junk, junk, db.path};
    EXPECT_TRUE(promptForDatabase());
    EXPECT_EQ(gobjMyPreferences.strDbLocation, db.path);
    EXPECT_EQ(boxes.texts(), QStringList({kNotValidDatabase, kNotValidDatabase}));
    // A refused file gets an exclamation box.
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Exclamation);
    ASSERT_EQ(files.requests.size(), 3);
    // The first request opens in the program folder.
    EXPECT_EQ(files.requests[0].initialFolder, db.dir.path());
    EXPECT_EQ(files.requests[0].fileName, "Brevantix.dat");
    EXPECT_EQ(files.requests[0].title, "Select database location...");
    EXPECT_EQ(files.requests[0].filter, "Brevantix Database (*.dat)|*.dat|All Files (*.*)|*.*");
    EXPECT_EQ(files.requests[2].fileName, junk); // the name it last returned
    EXPECT_EQ(terminated, 0);
    // A refused file is left as it was.
    QFile f(junk);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), "not a database");
}

TEST_F(PromptForDatabase, CancelGivesUpAndGoesOffline) {
    for (const QList<std::optional<QString>>& answers :
         {QList<std::optional<QString>>{}, QList<std::optional<QString>>{junk}, {QString()}}) {
        files.answers = answers;
        terminated = 0;
        EXPECT_FALSE(promptForDatabase());
        EXPECT_EQ(gobjMyPreferences.strDbLocation, "/earlier.dat");
        EXPECT_EQ(terminated, 1);
    }
}

TEST_F(PromptForDatabase, TheWizardIsOfferedWhenThereIsOne) {
    QString created;
    session.windows.setupWizard = [&] { return created; };
    const QString question = "Would you like to create a new database?  Select 'Yes' to run the new database setup "
                             "wizard.  Select 'No' to connect to an existing database.";
    struct Case {
        BoxResult answer;
        QString created;
        bool result;
        QString box; // the box after the question, "" for none
    };
    // Yes with an empty path fails. Yes with a path succeeds and uses it unchecked. No falls
    // through to the chooser. Cancel returns false with no further box.
    const Case cases[] = {
        {BoxResult::Yes, "", false, "The database could not be created."},
        {BoxResult::Yes, "/new/shared.dat", true, "The database was successfully created."}, // taken unchecked
        {BoxResult::No, "", true, ""},
        {BoxResult::Cancel, "", false, ""},
    };
    for (const Case& c : cases) {
        boxes.clear();
        boxes.messageAnswers = {c.answer};
        // The chooser answer is queued in every case but is only asked for after No.
        files.answers = {db.path};
        created = c.created;
        gobjMyPreferences.strDbLocation = "/earlier.dat";
        EXPECT_EQ(promptForDatabase(), c.result);
        ASSERT_FALSE(boxes.messages.isEmpty());
        EXPECT_EQ(boxes.messages[0].text, question);
        EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNoCancel);
        EXPECT_EQ(boxes.messages[0].defaultButton, 2); // Enter chooses No
        EXPECT_EQ(boxes.texts().value(1), c.box);
        // The expected location is the chooser's file after No, the wizard's path after a
        // successful Yes, and otherwise the earlier location.
        const QString expected = c.answer == BoxResult::No ? db.path : c.result ? c.created : "/earlier.dat";
        EXPECT_EQ(gobjMyPreferences.strDbLocation, expected);
    }
}

} // namespace
