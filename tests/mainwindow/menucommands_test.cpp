/*
 * Triggers the main window's menu actions on a connected frmMain and checks what they open, ask
 * for and change. RecordingWindows stands in for both the start-up windows and the desktop shell.
 * It logs each request as text and answers with values the test sets, and the fixture installs it
 * in both ports for the test's lifetime. TearDown closes every form and flushes deferred deletes
 * before the main window goes, so no window a command opened outlives its test.
 */
#include "menufixture.h"

#include "admin/widgets/frmSetDefaultUser.h"
#include "db/dbconnection.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/menucommands.h"
#include "mainwindow/refreshpass.h"
#include "mainwindow/statuscommands.h"
#include "net/token.h"
#include "platform/forms.h"
#include "platform/shell.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/runstate.h"
#include "shell/widgets/frmMain.h"
#include "startup/startupports.h"
#include "status/userpopup.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// Records what the menu commands ask of the start-up's windows and the desktop, one text a call.
class RecordingWindows : public StartupWindows, public Shell {
public:
    QStringList calls;
    QString chosenUser;
    bool passwordConfirmed = false;
    bool desktopOpens = true;
    std::function<void()> whilePicking;

    // arg(bool) prints 1 or 0, which the tests compare. whilePicking runs while the picker would
    // be open, before the chosen name is returned; an empty chosenUser means nothing was picked.
    QString setDefaultUser(bool allowAdd) override {
        calls << QString("setDefaultUser %1").arg(allowAdd);
        if (whilePicking)
            whilePicking();
        return chosenUser;
    }
    // Answers the chosen user's password prompt; false stands for a refused password.
    bool loginPrompt(qint32 id) override {
        calls << "loginPrompt " + QString::number(id);
        return passwordConfirmed;
    }
    // Setting desktopOpens to false plays a desktop with no program for the address.
    bool openUrl(const QUrl& url) override {
        calls << "openUrl " + url.toString();
        return desktopOpens;
    }
};

class MenuCommandsTest : public MainMenuTest {
protected:
    // Closing the forms only schedules their deletion. Sending DeferredDelete destroys them before
    // MainMenuTest removes the main window and the connection.
    void TearDown() override {
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MainMenuTest::TearDown();
    }
    // Hands back the recorded calls and empties the list, so each check sees only the calls since
    // the last take.
    QStringList take() { return std::exchange(windows.calls, {}); }
    // The class names of the loaded windows other than the main window.
    static QStringList loadedWindows() {
        QStringList names;
        for (QObject* object : forms::loadedObjects())
            if (object->objectName() != "frmMain")
                names << object->metaObject()->className();
        return names;
    }

    RecordingWindows windows;
    ScopedOverride<StartupWindows> m1{setStartupWindows, &windows};
    ScopedOverride<Shell> m2{setShell, &windows};
};

} // namespace

TEST_F(MenuCommandsTest, CommandsOpenTheirWindows) {
    const struct {
        const char* item;
        const char* window;
    } cases[] = {
        {"mnuNote", "frmSendNote"},
        {"mnuSTPPhoneMessage", "frmSendPhone"},
        {"mnuEditMemoList", "frmCustomMemos"},
        {"mnuTable", "frmTable"},
    };
    // Closing and flushing after every click means each case starts with no other window loaded,
    // so the list holds exactly the one window the item opened.
    for (const auto& c : cases) {
        click(c.item);
        EXPECT_EQ(loadedWindows(), QStringList{c.window}) << c.item;
        forms::closeAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // A toggle opens its window in the main window's area and closes it again.
    const bool shown = isMenuItemChecked("mnuViewMessages");
    click("mnuViewMessages");
    EXPECT_EQ(isMenuItemChecked("mnuViewMessages"), !shown);
    click("mnuViewMessages");
    // Toggling off closes the window through a deferred delete, which must be flushed before the
    // loaded list is read.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(loadedWindows().isEmpty()) << loadedWindows().join(' ').toStdString();
    click("mnuViewMessages");
    // Opened a third time, the window is the single subwindow of the MDI area and holds
    // frmMyMessages.
    ASSERT_EQ(window->mdiArea()->subWindowList().size(), 1);
    EXPECT_EQ(window->mdiArea()->subWindowList()[0]->widget()->objectName(), "frmMyMessages");
}

TEST_F(MenuCommandsTest, DebugCommandsDoNothingOutsideDebugMode) {
    // With debug mode off, the three debug items make no window call, and the stealth check stays
    // off in both the model and the action.
    gobjMyPreferences.mbEnableDebug = false;
    click("mnuCommandPrompt");
    click("mnuSetDefaultUser");
    click("mnuStealthMode");
    EXPECT_TRUE(take().isEmpty());
    EXPECT_FALSE(isMenuItemChecked("mnuStealthMode"));
    EXPECT_FALSE(window->findChild<QAction*>("mnuStealthMode")->isChecked());
    // This item runs whether or not debug mode is on, and shows one box ending in the field-ID
    // sentence.
    click("mnuNextAvailableFieldID");
    ASSERT_EQ(boxes.texts().size(), 1) << "Next Available Field ID asks no debug mode";
    EXPECT_TRUE(boxes.texts()[0].endsWith(" is the next available field ID.")) << boxes.texts()[0].toStdString();

    gobjMyPreferences.mbEnableDebug = true;
    boxes.clear();
    // With debug mode on, stealth mode shows "True", Set Default User shows the picked name, and
    // the picker is asked with allowAdd true.
    click("mnuStealthMode");
    windows.chosenUser = "Someone";
    click("mnuSetDefaultUser");
    EXPECT_EQ(boxes.texts(), (QStringList{"True", "Someone"}));
    EXPECT_EQ(take(), QStringList{"setDefaultUser 1"});
}

TEST_F(MenuCommandsTest, SendEmailOpensOnlyACleanAddress) {
    // Three stored values must each be refused with the same box as an unset address and no
    // openUrl call: one with an added query, one with a line break, and an empty one.
    gstrTargetUser = boName;
    for (const char* hostile : {"bo@example.com?bcc=all@example.com", "bo@example.com\r\nBcc: x@y", ""}) {
        ASSERT_TRUE(db.execute({QString("UPDATE E SET E25 = '%1' WHERE E3 = %2").arg(hostile).arg(bo)}));
        // Re-reads the shared recordsets so the command sees the value just written.
        setGlobalRecordsets();
        boxes.clear();
        click("mnuPUSendEmailTo");
        EXPECT_TRUE(take().isEmpty()) << hostile;
        EXPECT_EQ(boxes.texts(), QStringList{"No Email address has been defined for \"" + boName + "\"."});
    }
    // A plain address reaches the shell as a mailto: URL with nothing added.
    ASSERT_TRUE(db.execute({QString("UPDATE E SET E25 = 'bo@example.com' WHERE E3 = %1").arg(bo)}));
    setGlobalRecordsets();
    click("mnuPUSendEmailTo");
    EXPECT_EQ(take(), QStringList{"openUrl mailto:bo@example.com"});
}

TEST_F(MenuCommandsTest, HelpOpensTheDocumentationAndAMessageToSupport) {
    click("mnuOnlineDocumentation");
    // Both commands go through the shell's openUrl: the documentation address as it is, and a
    // mailto: to support whose subject starts with the fixed text checked below.
    click("mnuTechnicalSupport");
    const QStringList calls = take();
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0], "openUrl " + kDocumentationAddress);
    EXPECT_TRUE(calls[1].startsWith("openUrl mailto:" + kSupportEmailAddress + "?subject=Brevantix"))
        << calls[1].toStdString();
    EXPECT_TRUE(boxes.texts().isEmpty());

    // A desktop with no browser or e-mail program: each command says which address it could not open.
    windows.desktopOpens = false;
    click("mnuOnlineDocumentation");
    click("mnuTechnicalSupport");
    EXPECT_EQ(boxes.texts(), (QStringList{"No program could open the address: " + kDocumentationAddress,
                                          "No e-mail program could start a message to: " + kSupportEmailAddress}));
}

TEST_F(MenuCommandsTest, ChangeDefaultUserNeedsThePasswordOfTheChosenUser) {
    // Kept so the test can show the default user survives both a cancelled pick and a refused
    // password.
    const QString before = gobjMyPreferences.strDefaultUser;
    click("mnuChangeDefaultUser");
    // Nothing is picked, so no password prompt and no box follow.
    EXPECT_EQ(take(), QStringList{"setDefaultUser 0"}) << "nothing chosen: no password asked";
    EXPECT_TRUE(boxes.texts().isEmpty());

    windows.chosenUser = boName;
    click("mnuChangeDefaultUser");
    // A name is picked but its password refused: the prompt is asked for Bo's ID and the change is
    // reported as failed.
    EXPECT_EQ(take(), (QStringList{"setDefaultUser 0", "loginPrompt " + QString::number(bo)}));
    EXPECT_EQ(boxes.texts(), QStringList{"The default user could not be changed."});
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, before);

    boxes.clear();
    windows.passwordConfirmed = true;
    // The token is held under Ann's ID but not by this client, so it stands for another client's
    // claim, which the change must leave alone.
    gbolTokenHolder = false;
    glngTokenHolderID = ann;
    click("mnuChangeDefaultUser");
    EXPECT_EQ(gobjMyPreferences.lngUserID, bo);
    EXPECT_EQ(boxes.texts().value(0), "The default user has been changed to \"" + boName + ".\"");
    EXPECT_EQ(glngTokenHolderID, ann) << "another client's token stays with it";
    // The Controls For caption is rebuilt from the new default user's name.
    EXPECT_EQ(mainMenus().item("mnuControlsFor")->caption, "Controls For: " + gobjMyPreferences.strDefaultUser);
}

TEST_F(MenuCommandsTest, ChangeDefaultUserKeepsTheClientOnlineWhileThePickerIsOpenAndAfterCancel) {
    const QString before = gobjMyPreferences.strDefaultUser;
    bool onlineWhilePicking = false;
    // The hook plays a refresh pass coming due while the picker is open; that pass must neither
    // take the client offline nor close the picker.
    windows.whilePicking = [&] {
        // The real picker, open while the refresh timer's pass comes due.
        frmSetDefaultUser picker;
        picker.show();
        formRefreshAll(true);
        onlineWhilePicking = gcnDatabase.isOpen() && picker.isVisible();
    };
    click("mnuChangeDefaultUser");
    EXPECT_TRUE(onlineWhilePicking);
    EXPECT_TRUE(gcnDatabase.isOpen());
    // A hidden mnuConnect means the client is online; after the cancel, the default user and the
    // boxes are unchanged.
    EXPECT_FALSE(mainMenus().item("mnuConnect")->visible);
    EXPECT_EQ(gobjMyPreferences.strDefaultUser, before);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(MenuCommandsTest, PreferencesReconnectOnlyAfterAChangedDatabasePath) {
    QStringList connectShown;
    // Records the state at each change notification for mnuConnect: visible means offline, hidden
    // means online.
    const auto watch = QObject::connect(&mainMenus(), &MainMenus::changed, [&](const QString& name) {
        if (name == "mnuConnect")
            connectShown << (mainMenus().item(name)->visible ? "offline" : "online");
    });
    bool pathChanged = false;
    const auto preferences = [&] { gbolReconnectPending = pathChanged; };
    // The flag is set beforehand to show the command clears it before the dialog, so an unchanged
    // path brings no reconnect.
    gbolReconnectPending = true;
    mnuPreferences_Click(preferences);
    EXPECT_TRUE(connectShown.isEmpty()) << "the flag is cleared before the dialog";
    pathChanged = true;
    mnuPreferences_Click(preferences);
    // A changed path disconnects and connects again, one visibility change each, and the flag is
    // used up.
    EXPECT_EQ(connectShown, (QStringList{"offline", "online"}));
    EXPECT_FALSE(gbolReconnectPending);
    QObject::disconnect(watch);
}

TEST_F(MenuCommandsTest, ChangeDefaultUserGivesUpTheTokenThisClientHolds) {
    // This client becomes the holder only once its claim is sent, which needs the UDP socket.
    if (!attachSocket())
        GTEST_SKIP() << "token claims are sent only inside the isolated test network";
    // Reconnects with the socket attached so the connect's claim makes this client the holder.
    mnuDisconnect_Click();
    mnuConnect_Click();
    ASSERT_TRUE(gbolTokenHolder);
    windows.chosenUser = boName;
    windows.passwordConfirmed = true;
    click("mnuChangeDefaultUser");
    EXPECT_EQ(gobjMyPreferences.lngUserID, bo);
    // Checks only that the token is no longer held under Ann's ID, not who holds it next.
    EXPECT_NE(glngTokenHolderID, ann);
}
