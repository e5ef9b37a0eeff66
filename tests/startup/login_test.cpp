/*
 * Tests frmLogin::loginPrompt and loginDefaultUser against a Workstation fixture with a connected
 * database and the user Ann, whose password is "Secret". LoginTypist types its listed entries into
 * the login dialogs as they open, and its onDialog hook inspects the open dialog. The boxes
 * recorder collects message boxes. session.windows callbacks stand in for the first-user wizard
 * and the default-user chooser. The tests check what gets remembered in gobjMyPreferences and what
 * is stored in the database.
 */
#include "support/workstation.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "platform/passwordverifier.h"
#include "startup/startupports.h"
#include "startup/widgets/currentuser.h"
#include "startup/widgets/frmLogin.h"
#include "support/textfit.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

class Login : public Workstation {
protected:
    void SetUp() override {
        Workstation::SetUp();
        connect();
        ann = addUser("Ann", "Lee", "Secret");
        // Remembering is on, so a confirmed password is stored in strPassword.
        gobjMyPreferences.mbRememberPassword = true;
    }
    qint32 ann = 0;
};

TEST_F(Login, ThreeTries) {
    struct Case {
        QStringList typed;
        bool outcome;
        int invalidBoxes;
    };
    // There are at most three tries. Each of the first two failures shows a box, and a third
    // failure returns false with no box, so three wrong entries give two boxes. An "<ESC>" entry
    // ends the prompt as a failure without a box.
    const Case cases[] = {
        {{"Secret"}, true, 0},
        {{"wrong", "secret", "Secret"}, true, 2},     // letter case counts
        {{"Secret ", " Secret", "SECRET"}, false, 2}, // nothing is trimmed; the third closes silently
        {{"<ESC>"}, false, 0},
        {{"wrong", "<ESC>"}, false, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.join('|').toStdString());
        boxes.clear();
        // The remembered value is cleared so each case checks only its own result.
        gobjMyPreferences.strPassword.clear();
        LoginTypist typist(c.typed);
        // Runs each time a dialog opens, checking its title, the locked user name, the masked
        // password and the text fit.
        typist.onDialog = [] {
            auto* dialog = QApplication::activeModalWidget();
            EXPECT_EQ(dialog->windowTitle(), "Login");
            auto* name = dialog->findChild<QLineEdit*>("txtUserName");
            EXPECT_FALSE(name->isEnabled());
            EXPECT_TRUE(name->text().contains("Ann"));
            EXPECT_EQ(dialog->findChild<QLineEdit*>("txtPassword")->echoMode(), QLineEdit::Password);
            EXPECT_TRUE(textsFit(dialog));
        };
        EXPECT_EQ(frmLogin::loginPrompt(ann), c.outcome);
        EXPECT_EQ(boxes.texts(), QStringList(c.invalidBoxes, "Invalid password."));
        for (const BoxRequest& r : boxes.messages)
            EXPECT_EQ(r.icon, BoxIcon::Exclamation);
        // A confirmed password is remembered as the stored verifier, never as
        // itself.
        EXPECT_EQ(gobjMyPreferences.strPassword, c.outcome ? getUserPasswordVerifier(ann) : QString());
    }
    EXPECT_FALSE(readFile(iniPath()).isEmpty()); // the profile was saved
}

TEST_F(Login, APromptNeverStacks) {
    bool nested = true;
    LoginTypist typist({"Secret"});
    int calls = 0;
    typist.onDialog = [&] {
        // A prompt started while another one is open returns false and opens no second dialog.
        if (calls++ == 0)
            nested = frmLogin::loginPrompt(ann); // as the refresh timer would, under the open dialog
    };
    EXPECT_TRUE(frmLogin::loginPrompt(ann));
    EXPECT_FALSE(nested);
    EXPECT_EQ(typist.dialogsSeen(), 1);
}

TEST_F(Login, NoStoredPasswordConfirmsAtOnce) {
    // Bob has no stored password, so the prompt confirms at once without opening a dialog.
    const qint32 bob = addUser("Bob", "Ray");
    LoginTypist typist({});
    EXPECT_TRUE(frmLogin::loginPrompt(bob));
    EXPECT_EQ(typist.dialogsSeen(), 0);
    // "<SYSTEM>" has the database password, here none.
    EXPECT_TRUE(frmLogin::loginPrompt(0));
}

TEST_F(Login, SystemPasswordIsTheDatabasePasswordAndNotRemembered) {
    // The system user is checked against gobjDBAdmin.strDBPassword, and the confirmed password is
    // not remembered.
    gobjDBAdmin.strDBPassword = passwordverifier::make("db pass");
    LoginTypist typist({"db pass"});
    typist.onDialog = [] {
        EXPECT_EQ(QApplication::activeModalWidget()->findChild<QLineEdit*>("txtUserName")->text(), "<SYSTEM>");
    };
    EXPECT_TRUE(frmLogin::loginPrompt(0));
    EXPECT_TRUE(gobjMyPreferences.strPassword.isEmpty());
}

TEST_F(Login, NoUserDisabledOnAnEmptyDatabaseAsksForTheFirstUser) {
    // The fixture's user leaves "All": the user list is empty.
    ASSERT_TRUE(db.execute({"DELETE * FROM M"}));
    // The global recordsets are reloaded so the empty user table is seen.
    setGlobalRecordsets();
    // -1 is the "<NO USER>" ID, and those logins are disabled here.
    gobjMyPreferences.lngUserID = -1;
    QList<bool> allowAdd;
    bool wizard = false;
    // The wizard callback records that it ran. The default-user callback records its allowAdd
    // argument and returns an empty name, so no user is chosen and loginDefaultUser fails.
    session.windows.required = [&] { wizard = true; };
    session.windows.defaultUser = [&](bool bolAllowAdd) {
        allowAdd << bolAllowAdd;
        return QString();
    };
    EXPECT_FALSE(loginDefaultUser());
    EXPECT_EQ(boxes.texts(),
              QStringList({"<NO USER> logins are disabled.", "There are no users set up in the database.  Click "
                                                             "'OK' to run the Add User Wizard."}));
    EXPECT_TRUE(wizard);
    EXPECT_EQ(allowAdd, QList<bool>{true});
    EXPECT_EQ(menus.caption("mnuControlsFor"), "Controls For: ") << "no user is named";
}

TEST_F(Login, UnknownDefaultUserIsReplacedByTheChosenOne) {
    // The stored default user is not in the database, so a critical box is shown and the chooser's
    // "Ann Lee" replaces it.
    gobjMyPreferences.strDefaultUser = "Gone Away";
    gobjMyPreferences.lngUserID = 7;
    session.windows.defaultUser = [](bool) { return QStringLiteral("Ann Lee"); };
    LoginTypist typist({"Secret"});
    // Password setting 1 turns mbEnablePassword on, so the prompt opens once.
    gobjDBAdmin.intPasswordSettings = 1;
    EXPECT_TRUE(loginDefaultUser()) << boxes.texts().join('\n').toStdString();
    ASSERT_FALSE(boxes.messages.isEmpty());
    EXPECT_EQ(boxes.messages[0].text, "Error: The user, \"Gone Away\" could not be found in the database.");
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::Critical);
    EXPECT_EQ(gobjMyPreferences.lngUserID, ann);
    EXPECT_TRUE(gobjMyPreferences.mbEnablePassword);
    EXPECT_EQ(typist.dialogsSeen(), 1);
    for (const char* item : {"mnuSTPControlsFor", "mnuControlsFor"})
        EXPECT_EQ(menus.caption(item), "Controls For: " + gobjMyPreferences.strDefaultUser);

    // The next resolution finds the remembered password and asks nothing.
    EXPECT_TRUE(loginDefaultUser());
    EXPECT_EQ(typist.dialogsSeen(), 1);
}

TEST_F(Login, PasswordsOffClearsAnEmployeesStoredPassword) {
    gobjMyPreferences.strDefaultUser = "Ann Lee";
    gobjMyPreferences.lngUserID = ann;
    // Password setting 2 asks nothing and clears Ann's stored verifier in the database.
    gobjDBAdmin.intPasswordSettings = 2;
    LoginTypist typist({});
    EXPECT_TRUE(loginDefaultUser());
    EXPECT_EQ(typist.dialogsSeen(), 0);
    EXPECT_FALSE(gobjMyPreferences.mbEnablePassword);
    // The recordsets are reloaded so the verifier read below comes from the database.
    setGlobalRecordsets();
    EXPECT_TRUE(getUserPasswordVerifier(ann).isEmpty());
}

} // namespace
