/*
 * Tests loadProfile and saveProfile through the Workstation fixture, which plays back queued
 * answers for message boxes and the file chooser and records what was shown and asked. It also
 * supplies a program folder, a built database and the profile's ini path. Each test queues the
 * answers a user would give, then calls loadProfile. It then checks the recorded boxes, the
 * chooser requests, the ini file's text and the global preferences. One in-test comment notes that
 * loadProfile is also run from the reconnect timer.
 */
#include "support/workstation.h"

#include "session/runstate.h"
#include "startup/profile.h"
#include "startup/promptfordatabase.h"
#include "startup/registryvalues.h"
#include "startup/startupports.h"

#include <QFile>

namespace {

// Compared word for word with the recorded box text, so the double spaces after each sentence must
// match.
const QString kFirstSetUp = "A profile has not been configured on this computer.  Click 'Yes' to set "
                            "up a profile, "
                            "'No' to run the program without a profile, or 'Cancel' to quit.";
const QString kNotValid = "The selected file is not a valid Brevantix database.";

class Profile : public Workstation {
protected:
    // Writes a file that is not a database into the program folder; tests read it back afterwards
    // to show a refused file is left unchanged.
    QString junkFile() {
        const QString path = programPath("notes.dat");
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("not a database");
        return path;
    }
};

TEST_F(Profile, FirstStartWithoutAProfile) {
    // No: offline, nothing written; the question comes at every load, also from
    // the reconnect timer.
    boxes.messageAnswers = {BoxResult::No, BoxResult::No};
    // Two No answers are queued for two loads; each returns false and shows the same question
    // again.
    EXPECT_FALSE(loadProfile(true));
    EXPECT_FALSE(loadProfile(false));
    EXPECT_EQ(boxes.texts(), QStringList({kFirstSetUp, kFirstSetUp}));
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Critical);
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::YesNoCancel);
    EXPECT_FALSE(QFile::exists(iniPath()));

    // Cancel quits.
    boxes.clear();
    bool ended = false;
    // Replacing end with a lambda lets the test see that Cancel ends the program without the test
    // process ending.
    session.program.end = [&] { ended = true; };
    boxes.messageAnswers = {BoxResult::Cancel};
    EXPECT_FALSE(loadProfile(true));
    EXPECT_TRUE(ended);

    // Yes, then a file that fails the check (refused, left as it was), then the
    // database.
    boxes.clear();
    const QString junk = junkFile();
    boxes.messageAnswers = {BoxResult::Yes};
    // Chooser answers are used in order: the junk file is refused with kNotValid, then the
    // database is accepted.
    files.answers = {junk, db.path};
    EXPECT_TRUE(loadProfile(true));
    EXPECT_EQ(boxes.texts(), QStringList({kFirstSetUp, kNotValid}));
    EXPECT_EQ(readFile(junk), "not a database");
    ASSERT_EQ(files.requests.size(), 2);
    EXPECT_EQ(files.requests[0].fileName, "Brevantix.dat");
    EXPECT_EQ(files.requests[0].initialFolder, folder.path());
    EXPECT_EQ(files.requests[0].title, "Select database location...");
    EXPECT_EQ(files.requests[0].filter, "Brevantix Database (*.dat)|*.dat|All Files (*.*)|*.*");
    // The second request opens on the file the chooser returned last.
    EXPECT_EQ(files.requests[1].fileName, junk);
    EXPECT_EQ(gobjMyPreferences.strDbLocation, db.path);
    // On a first start the saved ini holds more than DBLOCATION, and SPLASH is checked as one of
    // those other keys.
    EXPECT_TRUE(readFile(iniPath()).contains("DBLOCATION=" + db.path.toUtf8()));
    EXPECT_TRUE(readFile(iniPath()).contains("SPLASH="));
}

TEST_F(Profile, RefusedFileAndCancelGiveUp) {
    const QString junk = junkFile();
    boxes.messageAnswers = {BoxResult::Yes};
    // Once the queued answers run out, the chooser behaves as cancelled, as the trailing comment
    // says.
    files.answers = {junk}; // then cancelled
    EXPECT_FALSE(loadProfile(true));
    EXPECT_EQ(boxes.texts(), QStringList({kFirstSetUp, kNotValid}));
    EXPECT_EQ(readFile(junk), "not a database");
    // Giving up writes no ini and leaves the location empty.
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_TRUE(gobjMyPreferences.strDbLocation.isEmpty());
}

TEST_F(Profile, TheWizardWhenThereIsOne) {
    // An ini that already exists means this is not a first start, so the wizard question is asked
    // instead of the set-up question.
    writeIni("[Main]\nHELPBOXES=False\n");
    QString created;
    session.windows.setupWizard = [&] { return created; };
    boxes.messageAnswers = {BoxResult::Yes};
    EXPECT_FALSE(loadProfile(true));
    ASSERT_EQ(boxes.messages.size(), 2);
    EXPECT_EQ(boxes.messages[0].text, "Would you like to create a new database?  Select 'Yes' to run the new "
                                      "database setup wizard.  Select 'No' to connect to an existing "
                                      "database.");
    EXPECT_EQ(boxes.messages[0].defaultButton, 2); // Enter chooses No
    EXPECT_EQ(boxes.messages[1].text, "The database could not be created.");

    boxes.clear();
    created = db.path;
    boxes.messageAnswers = {BoxResult::Yes};
    EXPECT_TRUE(loadProfile(true));
    EXPECT_EQ(boxes.texts().value(1), "The database was successfully created.");
    // The save inside the choice writes the location only: the other keys stay as
    // they were.
    EXPECT_EQ(readFile(iniPath()), "[Main]\nHELPBOXES=False\nDBLOCATION=" + db.path.toUtf8() + "\n");
    // HELPBOXES=False from the earlier ini has been loaded into the preferences.
    EXPECT_FALSE(gobjMyPreferences.mbHelpBoxes);
}

TEST_F(Profile, InvalidDatabaseInTheProfile) {
    struct Case {
        QByteArray ini;
        bool quiet;
        bool warned;
    };
    // DBLOCATION names a file that does not exist in the program folder.
    const QByteArray missing = "DBLOCATION=" + programPath("gone.dat").toUtf8() + "\n";
    // Three cases. An ordinary load warns and opens the chooser. A load with the quiet flag shows
    // neither. A load with DISPLAYSTARTUPDBERROR=False also shows neither.
    const Case cases[] = {
        {"[Main]\n" + missing, false, true},
        {"[Main]\n" + missing, true, false},
        {"[Main]\nDISPLAYSTARTUPDBERROR=False\n" + missing, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ini.toStdString());
        writeIni(c.ini);
        gbolQuiet = c.quiet;
        // The recorders accumulate across loads, so each case clears them before running.
        boxes.clear();
        files.requests.clear();
        EXPECT_FALSE(loadProfile(true)); // the dialog is cancelled
        if (c.warned) {
            EXPECT_EQ(boxes.texts(), QStringList("The database: '" + programPath("gone.dat") +
                                                 "' either does not exist or is not a valid Brevantix database."));
            EXPECT_EQ(files.requests.size(), 1);
        } else {
            EXPECT_TRUE(boxes.messages.isEmpty());
            EXPECT_TRUE(files.requests.isEmpty());
        }
    }
    // An empty location asks straight away, quiet or not.
    writeIni("[Main]\nDBLOCATION=\n");
    boxes.clear();
    files.answers = {db.path};
    EXPECT_TRUE(loadProfile(false));
    EXPECT_TRUE(boxes.messages.isEmpty());
}

TEST_F(Profile, KeysAndFlags) {
    const QString path = db.path;
    // The DEBUGE key, spelled as it stands, turns on mbEnableDebug.
    writeIni("[Main]\nDBLOCATION=" + path.toUtf8() +
             "\nDEFAULTUSER=Ann "
             "Lee\nDEBUGE=True\nREMEMBERPASSWORD=False\nHELPBOXES="
             "False\nDISPLAYSTARTUPDBERROR=True\n");
    QFile trace(programPath("debug.txt"));
    ASSERT_TRUE(trace.open(QIODevice::WriteOnly));
    trace.write("entry of the last run\n\n");
    trace.close();
    // A password is stored, but REMEMBERPASSWORD=False leaves strPassword empty after the load.
    ASSERT_TRUE(setRegStoredPassword("remembered"));

    // With these flags the default user becomes "<NO USER>", and mbStartupDBError is false even
    // though the ini says True.
    gbolNoUser = true;
    gbolQuiet = true;
    EXPECT_TRUE(loadProfile(true));
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, "<NO USER>");
    EXPECT_FALSE(gobjMyPreferences.mbStartupDBError);
    EXPECT_TRUE(gobjMyPreferences.mbEnableDebug);
    EXPECT_FALSE(gobjMyPreferences.mbHelpBoxes);
    EXPECT_TRUE(gobjMyPreferences.strPassword.isEmpty()); // not remembered
    EXPECT_EQ(gobjMyPreferences.intDBType, 1);
    // The trace starts afresh: only what this load wrote is in it.
    EXPECT_FALSE(readFile(programPath("debug.txt")).contains("entry of the last run"));

    // With -NoUser the stored default user stays, with -Quiet the error flag;
    // keys never written stay too.
    gobjMyPreferences.lngUserID = 5;
    // Saving still with both flags on keeps the stored DEFAULTUSER and DISPLAYSTARTUPDBERROR
    // values rather than the loaded ones.
    saveProfile();
    QByteArray ini = readFile(iniPath());
    EXPECT_TRUE(ini.contains("DEFAULTUSER=Ann Lee"));
    EXPECT_TRUE(ini.contains("DISPLAYSTARTUPDBERROR=True"));
    EXPECT_TRUE(ini.contains("DEBUGE=True"));
    // User IDs 0, -2 and -3 save an empty DEFAULTUSER, whereas ID 5 kept the stored name.
    for (const qint32 id : {0, -2, -3}) {
        gobjMyPreferences.lngUserID = id;
        saveProfile();
        EXPECT_TRUE(readFile(iniPath()).contains("DEFAULTUSER=\n")) << id;
    }
}

} // namespace
