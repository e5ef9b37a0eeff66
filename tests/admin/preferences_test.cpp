/*
 * Tests the Preferences dialog and its save against a real database, an ini file, a redirection
 * file and per-user stored values. SetUp adds Ann with a password and sets her E4. It then loads
 * the record sets, the name sort field and the admin settings, and fills gobjMyPreferences with
 * valid values. run opens the dialog through a ModalDriver and cancels it if the step left it
 * open. snapshot gathers everything a save writes, so a failing save can be compared with the
 * state before it. PreferencesPassword adds a settings pass with the real login, to follow the
 * password option through saves and later logins.
 */
#include "modaldriver.h"
#include "support/textfit.h"
#include "support/workstation.h"

#include "admin/preferencessave.h"
#include "admin/widgets/frmPreferences.h"
#include "admin/widgets/frmSetPassword.h"
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/passwordandconnection.h"
#include "db/runners.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/namesortfield.h"
#include "dictionary/profilestrings.h"
#include "platform/port.h"
#include "session/refreshrequest.h"
#include "session/runstate.h"
#include "startup/loadAdminSettings.h"
#include "startup/profilefile.h"
#include "startup/registryvalues.h"
#include "startup/widgets/currentuser.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTabWidget>

namespace {

class PreferencesDialog : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        ann = addUser("Ann", "Lee", "Secret");
        // The ASSERT stops SetUp if the update fails, so no test runs with Ann's E4 unset.
        ASSERT_TRUE(executeSQL(QString("UPDATE E SET E4 = 1 WHERE E3 = %1").arg(ann)));
        setGlobalRecordsets();
        setNameSortField(false);
        loadAdminSettings();
        // The administrators' limits start switched off; a test switches them on.
        gobjDBAdmin.mbDataRefreshMin = gobjDBAdmin.mbAutoDeleteMax = gobjDBAdmin.mbAutoDeleteFrequencyMax = false;
        classMyPreferences& p = gobjMyPreferences;
        p.lngUserID = ann;
        p.strDefaultUser = "Ann Lee";
        p.strDbLocation = db.path;
        p.strLogFilePath = programPath("LogFile.txt");
        // These numbers match the valid values the number test starts from, so the dialog opens
        // with nothing to refuse and nothing changed.
        p.lngDataRefreshNumber = 1;
        p.intDataRefreshFactor = 2;
        p.intMaxNamesPerScreen = p.intMaxNamesPerScreenVC = p.intMaxMessagesPerScreen = 25;
        p.lngIconBlinkRate = 3;
        p.lngMaxLogFileSize = 1000;
        p.mbEnablePassword = true;
        p.lngAutoDeleteNumber = 2;
        p.intAutoDeleteFactor = 5;
        p.lngAutoDeleteFrequencyNumber = 1;
        p.intAutoDeleteFrequencyFactor = 4;
        p.strTableView = getDefaultTableView();
        boxes.clear();
    }
    // Opens the dialog and plays the user in it; a dialog still open is cancelled.
    static bool run(const ModalDriver::Action& action) {
        ModalDriver driver({{"frmPreferences", [action](QWidget* w) {
                                 action(w);
                                 // A step that saved and closed leaves nothing to cancel. Any
                                 // other step ends with Cancel, so showPreferences returns.
                                 if (w->isVisible())
                                     click(w, "cmdCancel");
                             }}});
        frmPreferences::showPreferences();
        // True only when the single step ran, that is, when the dialog became the active modal
        // window.
        return driver.finished();
    }
    QString column(const classTableFields& field) const {
        const Variant value =
            gcnDatabase.query(QString("SELECT %1 FROM E WHERE E3 = %2").arg(field.strName).arg(ann))->value(0, 0);
        // Stored values are coded per field and user. Decoding with the field's id and Ann's id
        // turns the raw column back into comparable text.
        return decodeFromDB(value, field.lngID, std::nullopt, std::nullopt, ann).toString();
    }
    static QCheckBox* check(QWidget* w, const char* name) { return w->findChild<QCheckBox*>(name); }
    static bool enabled(QWidget* w, const char* name) { return w->findChild<QWidget*>(name)->isEnabled(); }
    qint32 ann = 0;
};

// Everything a save writes, to compare before and after.
struct Written {
    QByteArray ini, redirection;
    QString tableView, names, logPath, storedTableView, e4, e15, e20;
    bool operator==(const Written&) const = default;
};

TEST_F(PreferencesDialog, NumberChecksTakeBothBoundsAndTheDatabaseLimits) {
    const auto numbers = [] {
        PreferenceNumbers n;
        n.strAutoDeleteNumber = "2";
        n.strAutoDeleteFrequencyNumber = "1";
        n.strTableRefresh = "1";
        n.strMaxNames = n.strMaxNamesVC = n.strMaxMessages = "25";
        n.strMaxLogFileSize = "1000";
        n.strIconBlinkRate = "3";
        n.intRefreshFactor = 2;
        n.intAutoDeleteFactor = 5;
        n.intAutoDeleteFrequencyFactor = 4;
        return n;
    };
    const QString refresh = "Invalid table refresh rate.  The valid interval is between 15 Second(s) and 12 Hour(s)";
    const QString age = "Invalid auto delete age.  The valid interval is between 1 Day(s) and 12 Month(s)";
    struct Case {
        // Pointers to members let one case set any text field and, when unit is not null, that
        // field's factor.
        QString PreferenceNumbers::*box;
        QString value;
        qint32 PreferenceNumbers::*unit;
        qint32 factor;
        QString refused;
    };
    // Bounds are inclusive. For max names 999 passes and 1000 fails; for the log size 1 passes and
    // 0 fails. For refresh with factor 1, 15 passes and 10 fails against the 15 Second(s) minimum.
    // With factor 3, 12 passes and 13 fails against 12 Hour(s). A factor of -1 fails whatever the
    // number.
    const Case cases[] = {
        {&PreferenceNumbers::strMaxNames, "0", nullptr, 0, ""}, // "abc" is normalised to this
        {&PreferenceNumbers::strMaxNames, "999", nullptr, 0, ""},
        {&PreferenceNumbers::strMaxNames, "1000", nullptr, 0,
         "Invalid max names (status table).  The valid range is 0 to 999."},
        {&PreferenceNumbers::strMaxLogFileSize, "0", nullptr, 0,
         "Invalid max log file size.  The valid range is 1 kb to 1000 kb."},
        {&PreferenceNumbers::strMaxLogFileSize, "1", nullptr, 0, ""},
        {&PreferenceNumbers::strIconBlinkRate, "0", nullptr, 0,
         "Invalid icon blink rate.  The valid range is 1 to 99."},
        {&PreferenceNumbers::strTableRefresh, "10", &PreferenceNumbers::intRefreshFactor, 1, refresh},
        {&PreferenceNumbers::strTableRefresh, "15", &PreferenceNumbers::intRefreshFactor, 1, ""},
        {&PreferenceNumbers::strTableRefresh, "12", &PreferenceNumbers::intRefreshFactor, 3, ""},
        {&PreferenceNumbers::strTableRefresh, "13", &PreferenceNumbers::intRefreshFactor, 3, refresh},
        {&PreferenceNumbers::strTableRefresh, "0", &PreferenceNumbers::intRefreshFactor, 2, refresh},
        {&PreferenceNumbers::strTableRefresh, "20", &PreferenceNumbers::intRefreshFactor, -1, refresh}, // no unit
        {&PreferenceNumbers::strAutoDeleteNumber, "13", &PreferenceNumbers::intAutoDeleteFactor, 6, age},
        {&PreferenceNumbers::strAutoDeleteNumber, "12", &PreferenceNumbers::intAutoDeleteFactor, 6, ""},
        {&PreferenceNumbers::strAutoDeleteFrequencyNumber, "0", &PreferenceNumbers::intAutoDeleteFrequencyFactor, 4,
         "Invalid auto delete frequency.  The valid interval is between 1 Day(s) and 12 Month(s)"},
    };
    for (const Case& c : cases) {
        PreferenceNumbers n = numbers();
        n.*c.box = c.value;
        if (c.unit)
            n.*c.unit = c.factor;
        EXPECT_EQ(checkPreferenceNumbers(n), c.refused) << c.value.toStdString() << " " << c.factor;
    }
    // The administrators' limits replace the minimum refresh and the maximum ages.
    gobjDBAdmin.mbDataRefreshMin = true;
    gobjDBAdmin.intDataRefreshMinNumber = 2;
    gobjDBAdmin.intDataRefreshMinFactor = 2;
    gobjDBAdmin.mbAutoDeleteMax = true;
    gobjDBAdmin.intAutoDeleteMaxNumber = 2;
    gobjDBAdmin.intAutoDeleteMaxFactor = 5;
    PreferenceNumbers n = numbers();
    n.strTableRefresh = "1";
    EXPECT_EQ(checkPreferenceNumbers(n),
              "Invalid table refresh rate.  The valid interval is between 2 Minute(s) and 12 Hour(s)");
    n.strTableRefresh = "2";
    EXPECT_EQ(checkPreferenceNumbers(n), "");
    n.strAutoDeleteNumber = "15";
    n.intAutoDeleteFactor = 4;
    EXPECT_EQ(checkPreferenceNumbers(n),
              "Invalid auto delete age.  The valid interval is between 1 Day(s) and 2 Week(s)");
}

TEST_F(PreferencesDialog, ShowsThePreferencesAndOkWithoutAChangeClosesWithoutAQuestion) {
    EXPECT_TRUE(run([&](QWidget* w) {
        EXPECT_EQ(w->windowTitle(), "Preferences -- Ann Lee");
        auto* tabs = w->findChild<QTabWidget*>("tbsPreferences");
        // Each tab is made current in turn and checked on its own.
        for (int tab = 0; tab < tabs->count(); ++tab) {
            tabs->setCurrentIndex(tab);
            EXPECT_TRUE(textsFit(w)) << tab;
        }
        EXPECT_EQ(w->findChild<QComboBox*>("cboDefaultUser")->currentText(), "Ann Lee");
        EXPECT_EQ(w->findChild<QComboBox*>("cboTableRefreshFactor")->currentText(), "Minute(s)");
        EXPECT_EQ(w->findChild<QListWidget*>("lstDisplayFields")->count(), 7);
        // Save Changes starts disabled because nothing has changed. OK then closes with no box
        // shown.
        EXPECT_FALSE(enabled(w, "cboDefaultUser"));
        EXPECT_TRUE(enabled(w, "cmdClearPassword"));
        EXPECT_FALSE(enabled(w, "cmdSaveChanges"));
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(PreferencesDialog, LocksFollowTheDatabaseSettingsAndTheNoUserWorkstation) {
    // A password setting of 1 shows the option ticked and locked, even though the preference is
    // off.
    gobjDBAdmin.intPasswordSettings = 1;
    gobjMyPreferences.mbEnablePassword = false;
    gobjDBAdmin.mbLockPaths = true;
    gbolIniPathLocked = true;
    EXPECT_TRUE(run([&](QWidget* w) {
        EXPECT_TRUE(check(w, "chkEnablePassword")->isChecked());
        EXPECT_FALSE(enabled(w, "chkEnablePassword"));
        for (const char* name : {"txtIniPath", "txtDbPath", "cmdBrowseLogFilePath"})
            EXPECT_FALSE(enabled(w, name)) << name;
        click(w, "cmdEnablePaths"); // the database password is empty: accepted at once
        for (const char* name : {"txtDbPath", "cmdBrowseDBPath", "txtLogFilePath", "lblLogFilePath"})
            EXPECT_TRUE(enabled(w, name)) << name;
        // The ini path stays locked because gbolIniPathLocked is separate from mbLockPaths. The
        // unlock button disables itself once used.
        EXPECT_FALSE(enabled(w, "txtIniPath"));
        EXPECT_FALSE(enabled(w, "cmdEnablePaths"));
    }));
    // Second run: a <NO USER> workstation with the no-user option on disables the auto-delete and
    // password controls.
    gobjDBAdmin.intPasswordSettings = 0;
    gobjDBAdmin.bolNoUserEnabled = true;
    gobjMyPreferences.strDefaultUser = "<NO USER>";
    EXPECT_TRUE(run([&](QWidget* w) {
        for (const char* name :
             {"chkAutoDelete", "txtAutoDeleteNumber", "cboAutoDeleteFrequencyFactor", "lblAutoDeleteFrequency",
              "chkEnablePassword", "cmdSetPassword", "cmdClearPassword", "chkRememberPassword"})
            EXPECT_FALSE(enabled(w, name)) << name;
    }));
}

TEST_F(PreferencesDialog, SavesEachValueWhereItLivesAndTheRedirectionUnderItsSectionAndKey) {
    // The file answers are used in order: "other" for the ini browse and "NewLog.TXT" for the log
    // browse. The extensions are appended, giving other.ini and NewLog.TXT.txt, as the checks
    // below show.
    files.answers = {programPath("other"), programPath("NewLog.TXT")};
    EXPECT_TRUE(run([&](QWidget* w) {
        // Not a number: it is saved as 0, as the number test's first case notes.
        typeInto(w, "txtMaxNames", "abc");
        // Unchecking the seventh field shows up in the stored view as "Memo,7,0,1", its third
        // value 0.
        w->findChild<QListWidget*>("lstDisplayFields")->item(6)->setCheckState(Qt::Unchecked);
        // Ann's option was on from SetUp, so this click turns it off. Her E4 then reads 0 and E15
        // is emptied.
        check(w, "chkEnablePassword")->click();
        click(w, "cmdBrowseIniPath");
        EXPECT_EQ(w->findChild<QLineEdit*>("txtIniPath")->text(), programPath("other.ini"));
        click(w, "cmdBrowseLogFilePath");
        EXPECT_EQ(w->findChild<QLineEdit*>("txtLogFilePath")->text(), programPath("NewLog.TXT.txt"));
        boxes.messageAnswers = {BoxResult::Yes, BoxResult::Yes}; // save; move the log (there is none yet)
        click(w, "cmdOK");
        EXPECT_FALSE(w->isVisible());
    }));
    EXPECT_EQ(boxes.texts(),
              QStringList({"Do you want to save these changes?",
                           "You have chosen a new log file location, would you like to move the existing log file to "
                           "the new location?",
                           "The settings you have selected have been saved."}));
    EXPECT_EQ(files.requests.value(0).title, "Select configuration file...");
    EXPECT_EQ(gobjMyPreferences.intMaxNamesPerScreen, 0);
    EXPECT_EQ(gobjMyPreferences.strIniPath, programPath("other.ini"));
    EXPECT_EQ(gobjMyPreferences.strLogFilePath, programPath("NewLog.TXT.txt"));
    EXPECT_EQ(readIniString("Main", "MaxNamesPerScreen", programPath("other.ini"), 10), "0");
    // The default ini path has no file. redir.dat holds the new path under [iniPath] IniFilePath,
    // and getIniPath returns it.
    EXPECT_FALSE(QFile::exists(iniPath()));
    EXPECT_EQ(readIniString("iniPath", "IniFilePath", programPath("redir.dat"), 2045), programPath("other.ini"));
    EXPECT_TRUE(readFile(programPath("redir.dat")).contains("[iniPath]"));
    EXPECT_EQ(getIniPath(), programPath("other.ini"));
    EXPECT_EQ(getRegTableView(), "Name,1,1,0;Initials,2,1,1;Extension,3,1,1;Status,4,1,1;Back At,5,1,1;"
                                 "Time Till,6,1,1;Memo,7,0,1");
    EXPECT_EQ(column(fieldE4), "0");
    EXPECT_EQ(column(fieldE15), "");
}

TEST_F(PreferencesDialog, AFailedSaveAtAnyStepLeavesMemoryRowFilesAndUserValuesAsTheyWere) {
    // The database file is copied in as an old log, so the failed move has bytes to compare.
    ASSERT_TRUE(QFile::copy(db.path, programPath("LogFile.txt"))); // an old log to move
    ASSERT_TRUE(QDir(folder.path()).mkdir("blocked"));
    // An ordinary file named plain means no log path under plain/ can be created, so the move
    // fails.
    QFile plain(programPath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    const auto snapshot = [&] {
        const classMyPreferences& p = gobjMyPreferences;
        return Written{readFile(iniPath()), readFile(programPath("redir.dat")),
                       p.strTableView,      QString::number(p.intMaxNamesPerScreen),
                       p.strLogFilePath,    getRegTableView(),
                       column(fieldE4),     column(fieldE15),
                       column(fieldE20)};
    };
    // The ini gets content before the cases, so snapshot has file bytes to compare, and every case
    // must leave them unchanged.
    writeIni("[Main]\nMAXNAMESPERSCREEN=25\n");
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString logAnswer; // where the log goes: "" for no change of the path
        QString box;
    };
    // Each failure is set up before the snapshot. The user then changes several values and presses
    // Save Changes, which must show the case's box and change nothing. A directory named redir.dat
    // cannot be written as a file; the ini and the store are made read-only; a trigger aborts
    // updates to E.
    const Case cases[] = {
        {"log move", [] {}, programPath("plain/LogFile.txt"),
         "The log file could not be moved to: " + programPath("plain/LogFile.txt")},
        {"redirection", [&] { QDir(folder.path()).mkdir("redir.dat"); }, "",
         "The settings could not be saved to the file: " + programPath("redir.dat")},
        {"ini file", [&] { QFile::setPermissions(iniPath(), QFile::ReadOwner); }, "",
         "The settings could not be saved to the file: " + iniPath()},
        {"user values", [&] { store.setReadOnly(true); }, "",
         "The settings could not be saved for this user.  Please try again.  If the problem persists, please contact "
         "your Network Administrator."},
        {"row",
         [&] {
             // A second named connection on the same file installs the trigger and is closed at
             // once. The trigger stays in the file.
             QSqlDatabase raw = QSqlDatabase::addDatabase("QSQLITE", "prefs-trigger");
             raw.setDatabaseName(db.path);
             ASSERT_TRUE(raw.open());
             ASSERT_TRUE(QSqlQuery(raw).exec(
                 "CREATE TRIGGER refuse BEFORE UPDATE ON E BEGIN SELECT RAISE(ABORT, 'refused'); END"));
             raw.close();
         },
         "",
         "Some of the settings could not be updated.  Please try again.  If the problem persists, please contact "
         "your Network Administrator."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fail();
        const Written before = snapshot();
        const QByteArray oldLog = readFile(programPath("LogFile.txt"));
        // The redirection case browses a new ini path so the save writes redir.dat. The log case
        // browses a new log path and answers Yes to the move question.
        const bool redirection = QString(c.name) == "redirection";
        if (redirection)
            files.answers = {programPath("moved.ini")};
        else if (!c.logAnswer.isEmpty())
            files.answers = {c.logAnswer};
        boxes.clear();
        EXPECT_TRUE(run([&](QWidget* w) {
            typeInto(w, "txtMaxNames", "40");
            typeInto(w, "txtAutoDeleteNumber", "3");
            w->findChild<QListWidget*>("lstDisplayFields")->item(6)->setCheckState(Qt::Unchecked);
            check(w, "chkEnablePassword")->click();
            if (redirection)
                click(w, "cmdBrowseIniPath");
            else if (!c.logAnswer.isEmpty()) {
                click(w, "cmdBrowseLogFilePath");
                boxes.messageAnswers = {BoxResult::Yes};
            }
            click(w, "cmdSaveChanges");
            // Save Changes stays enabled after a failure, because the changes are still unsaved.
            EXPECT_TRUE(enabled(w, "cmdSaveChanges"));
        }));
        // Only the last box is compared, since the move question comes before it in the log case.
        EXPECT_EQ(boxes.texts().value(boxes.texts().size() - 1), c.box);
        EXPECT_EQ(snapshot(), before);
        EXPECT_EQ(readFile(programPath("LogFile.txt")), oldLog);
        // The browsed ini file must not be created when a later step fails.
        EXPECT_FALSE(QFile::exists(programPath("moved.ini")));
        // Undoes this case's fault, so the next case meets only its own. The trigger is set up
        // last and is never removed.
        store.setReadOnly(false);
        QFile::setPermissions(iniPath(), QFile::ReadOwner | QFile::WriteOwner);
        QDir(folder.path()).rmdir("redir.dat");
    }
}

TEST_F(PreferencesDialog, ADatabasePathThatFailsTheCheckIsRefusedBeforeTheLogQuestion) {
    const QString id = gobjDBAdmin.strDatabaseID;
    // The first answer is for the database and the second for the log. The database check refuses
    // first, so its box is the only one shown.
    files.answers = {programPath("missing.dat"), programPath("Other.txt")};
    EXPECT_TRUE(run([&](QWidget* w) {
        click(w, "cmdBrowseDBPath");
        click(w, "cmdBrowseLogFilePath");
        click(w, "cmdSaveChanges");
    }));
    EXPECT_EQ(boxes.texts(),
              QStringList{"The selected database is not valid or does not exist: " + programPath("missing.dat")});
    // Nothing is applied: no reconnect is pending, the location and database id stay, and no ini
    // is written.
    EXPECT_FALSE(gbolReconnectPending);
    EXPECT_EQ(gobjMyPreferences.strDbLocation, db.path);
    EXPECT_EQ(gobjDBAdmin.strDatabaseID, id);
    EXPECT_FALSE(QFile::exists(iniPath()));

    // A valid file is saved, and the main window is asked to reconnect.
    ASSERT_TRUE(QFile::copy(db.path, programPath("copy.dat")));
    files.answers = {programPath("copy.dat")};
    boxes.clear();
    EXPECT_TRUE(run([&](QWidget* w) {
        click(w, "cmdBrowseDBPath");
        click(w, "cmdSaveChanges");
    }));
    EXPECT_EQ(boxes.texts(), QStringList({"The settings you have selected have been saved.",
                                          "You will be connected to the new database when this window closes."}));
    EXPECT_TRUE(gbolReconnectPending);
    EXPECT_EQ(readIniString("Main", "DBLocation", iniPath(), 2045), programPath("copy.dat"));
}

// The refresh pass as the main window runs it around the login: the user list read again, then the settings
// load that ends with the login of the current user.
bool settingsPass() {
    grsUsersByGroup.requery();
    return loadAdminSettings();
}

class SettingsPass : public RefreshPass {
public:
    // Every refresh requested while this pass is installed runs the settings pass, and the flag is
    // ignored.
    void formRefreshAll(bool) override { settingsPass(); }
};

// Ann with her password option off and no password, logged in by the real login on every pass.
class PreferencesPassword : public PreferencesDialog {
protected:
    void SetUp() override {
        PreferencesDialog::SetUp();
        // Ann starts with no stored password and her E4 at 0.
        ASSERT_TRUE(clearPassword(ann));
        ASSERT_TRUE(executeSQL(QString("UPDATE E SET E4 = 0 WHERE E3 = %1").arg(ann)));
        // The real loginDefaultUser runs inside each settings pass.
        session.program.login = [] { return loginDefaultUser(); };
        countPrompts();
        gstrClientVersion = "2.0.2";
        // The first pass must succeed and leave the option off, so each test starts from Ann
        // logged in with the option off.
        ASSERT_TRUE(settingsPass());
        ASSERT_FALSE(gobjMyPreferences.mbEnablePassword);
        boxes.clear();
    }
    // The login's password prompts are counted and refused.
    void countPrompts() {
        session.windows.password = [this](qint32) {
            // Each prompt is counted and answers false, as if the user refused to set a password.
            ++prompts;
            return false;
        };
    }
    int prompts = 0;
    SettingsPass pass;
    // Declared after pass, so it is destroyed first and pass is still alive while it is
    // uninstalled.
    ScopedOverride<RefreshPass> installed{setRefreshPass, &pass};
};

const QString kNoPasswordYet = "This user has the password option enabled but no password has been specified.  "
                               "Please set a password now.";

TEST_F(PreferencesPassword, APasswordSetWhileTurningTheOptionOnSurvivesTheSaveAndLaterPasses) {
    ModalDriver driver({
        {"frmPreferences",
         [&](QWidget* w) {
             check(w, "chkEnablePassword")->click();
             // This click opens frmSetPassword while the step is still running. The driver's
             // second step fills in that dialog from inside the click, and this step resumes once
             // it closes, which is why the update box comes before the save question.
             click(w, "cmdSetPassword"); // its pass runs while the option is still off in the file
             boxes.messageAnswers = {BoxResult::Yes};
             click(w, "cmdOK");
             EXPECT_FALSE(w->isVisible());
         }},
        {"frmSetPassword",
         [](QWidget* dialog) {
             // No old password is typed, since Ann has none.
             typeInto(dialog, "txtNewPassword", "Mine");
             typeInto(dialog, "txtConfirmNewPassword", "Mine");
             click(dialog, "cmdOK");
         }},
    });
    frmPreferences::showPreferences();
    EXPECT_TRUE(driver.finished());
    // A later pass must find the option on and the password set, so it prompts nothing.
    settingsPass();
    EXPECT_EQ(boxes.texts(),
              QStringList({"The password has been updated successfully.", "Do you want to save these changes?",
                           "The settings you have selected have been saved."}));
    EXPECT_EQ(prompts, 0);
    EXPECT_EQ(column(fieldE4), "1");
    EXPECT_TRUE(checkUserPassword(ann, "Mine"));
    EXPECT_TRUE(gobjMyPreferences.mbEnablePassword);
    EXPECT_FALSE(gbolEnablingPassword);
}

TEST_F(PreferencesPassword, RefusingThePasswordAfterTurningTheOptionOnTurnsItBackOff) {
    // Here the login's prompt opens the real dialog, and the second step cancels it. The
    // no-password box then follows the save boxes.
    session.windows.password = [](qint32 id) { return frmSetPassword::modifyPassword(id); };
    ModalDriver driver({
        {"frmPreferences",
         [&](QWidget* w) {
             check(w, "chkEnablePassword")->click();
             boxes.messageAnswers = {BoxResult::Yes};
             click(w, "cmdOK");
         }},
        {"frmSetPassword", [](QWidget* dialog) { click(dialog, "cmdCancel"); }},
    });
    frmPreferences::showPreferences();
    EXPECT_TRUE(driver.finished());
    EXPECT_EQ(boxes.texts(), QStringList({"Do you want to save these changes?",
                                          "The settings you have selected have been saved.", kNoPasswordYet}));
    // Turned on from the dialog and then refused, the option is undone: E4 reads 0 again and no
    // password is stored.
    EXPECT_EQ(column(fieldE4), "0");
    EXPECT_EQ(column(fieldE15), "");
    EXPECT_FALSE(gobjMyPreferences.mbEnablePassword);

    // Later passes find the option off: nothing more is asked.
    countPrompts();
    boxes.clear();
    settingsPass();
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_EQ(prompts, 0);
}

TEST_F(PreferencesPassword, AnOptionTurnedOnElsewhereStillAsksAgainAtTheNextLogin) {
    // Not turned on from the dialog (an administrator ticked it): a refusal keeps the option.
    ASSERT_TRUE(executeSQL(QString("UPDATE E SET E4 = 1 WHERE E3 = %1").arg(ann)));
    settingsPass();
    // One box and one prompt: the option is on with no password, and the counted prompt refuses.
    EXPECT_EQ(boxes.texts(), QStringList{kNoPasswordYet});
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(column(fieldE4), "1");
    // And a password set while the option is off and no dialog turns it on is cleared, as before.
    ASSERT_TRUE(executeSQL(QString("UPDATE E SET E4 = 0 WHERE E3 = %1").arg(ann)));
    ModalDriver driver({{"frmSetPassword", [](QWidget* dialog) {
                             typeInto(dialog, "txtNewPassword", "Mine");
                             typeInto(dialog, "txtConfirmNewPassword", "Mine");
                             click(dialog, "cmdOK");
                         }}});
    // The old password box is left empty because Ann still has no password.
    ASSERT_TRUE(frmSetPassword::modifyPassword(ann));
    settingsPass();
    // With E4 at 0, the pass empties E15 even though a password was just set.
    EXPECT_EQ(column(fieldE15), "");
}

} // namespace
