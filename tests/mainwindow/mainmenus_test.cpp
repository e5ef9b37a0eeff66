/*
 * Checks that the main window's menus match the shared menu model. Every command has an item, and
 * every named entry is built exactly once. The window's starting visibility, enabled state,
 * captions, parents and shortcuts are checked. The window also follows later changes made through
 * the model's setters. Each test creates a MenuRecorder before its frmMain.
 */
#include "session/classDBAdmin.h"
#include "session/mainmenus.h"
#include "shell/widgets/frmMain.h"
#include "startup/featureswitches.h"
#include "support/menurecorder.h"
#include "support/sessionfixture.h"
#include "support/textfit.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

// An empty list means every command in the window's table found a menu item of its name.
TEST(MainWindowMenus, EveryCommandFindsItsItem) {
    MenuRecorder menus;
    frmMain window;
    EXPECT_EQ(window.unboundMenuItems(), QStringList());
}

TEST(MainWindowMenus, TheWindowCarriesEveryEntryOnce) {
    MenuRecorder menus;
    frmMain window;
    // Searching by object name catches a missing entry (size 0) as well as one built twice, for
    // example in a menu and again in a pop-up (size 2).
    for (const QString& name : mainMenus().names()) {
        const QList<QAction*> found = window.findChildren<QAction*>(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
    }
    // The chat entries are built but stay hidden.
    for (const char* hidden : {"mnuChat", "mnuPUChat", "mnuSTPChat"})
        EXPECT_FALSE(window.findChild<QAction*>(hidden)->isVisible()) << hidden;
    EXPECT_FALSE(window.findChild<QMenu*>("mnuDebug")->menuAction()->isVisible()) << "no login has read debug mode";
    for (const char* label : {"mnuControlsFor", "mnuSTPControlsFor"})
        EXPECT_FALSE(window.findChild<QAction*>(label)->isEnabled()) << label;
    EXPECT_EQ(window.findChild<QAction*>("mnuNote")->text(), "Send &Note...");
    // The tray and pop-up entries hang from their own menus, so the parent tells the tray's Send
    // Note apart from the menu bar's.
    EXPECT_EQ(window.findChild<QAction*>("mnuSTPNote")->parent(), window.mnuSysTrayMenu());
    EXPECT_EQ(window.findChild<QAction*>("mnuPUSendEmailTo")->parent(), window.mnuPopUpMenu());
    EXPECT_EQ(window.findChild<QAction*>("mnuStartTesting")->parent(), window.findChild<QMenu*>("mnuTestModule"));
    EXPECT_EQ(window.findChild<QAction*>("mnuRefresh")->shortcut(), QKeySequence(Qt::Key_F5));
    // The window is shown before the fit check.
    window.show();
    EXPECT_TRUE(textsFit(&window));
}

TEST(MainWindowMenus, AnUnknownNameFailsAndStopsTheLaterEntries) {
    MenuRecorder menus;
    // Entries are applied in order: mnuNote is disabled, the unknown name makes the call return
    // false, and mnuPhoneMessage after it keeps its enabled state.
    EXPECT_FALSE(enableMenuItems({"mnuNote", "mnuNoSuchItem", "mnuPhoneMessage"}, false));
    EXPECT_FALSE(menus.enabled("mnuNote"));
    EXPECT_TRUE(menus.enabled("mnuPhoneMessage"));
    // The single-item setters fail the same way on an unknown name.
    EXPECT_FALSE(showMenuItem("mnuNoSuchItem", false));
    EXPECT_FALSE(setMenuCaptions({"mnuNoSuchItem"}, "x"));
}

TEST(MainWindowMenus, TheWindowFollowsTheSettings) {
    SessionGuard session;
    MenuRecorder menus;
    frmMain window;
    // Only notes is switched on; applyFeatureSwitches pushes the switches into the model, and the
    // open window follows it, so phone and vacation entries end up disabled.
    gobjDBAdmin.mbEnableNotes = true;
    ASSERT_TRUE(applyFeatureSwitches());
    EXPECT_TRUE(window.findChild<QAction*>("mnuNote")->isEnabled());
    EXPECT_FALSE(window.findChild<QAction*>("mnuPhoneMessage")->isEnabled());
    EXPECT_FALSE(window.findChild<QAction*>("mnuSTPVacationRequest")->isEnabled());
    EXPECT_EQ(window.findChild<QAction*>("mnuSTPVacationRequest")->text(), "Add Vacation To &Calendar...");
    EXPECT_FALSE(window.findChild<QAction*>("mnuChat")->isVisible());

    // Hiding the Debug entry through the model hides the window's Debug menu as well.
    ASSERT_TRUE(showMenuItem("mnuDebug", false));
    EXPECT_FALSE(window.findChild<QMenu*>("mnuDebug")->menuAction()->isVisible());

    // Check marks: set by the program, or left by the item's own click.
    EXPECT_TRUE(window.findChild<QAction*>("mnuStatusBar")->isChecked());
    ASSERT_TRUE(checkMenuItem("mnuSysTray", true));
    EXPECT_TRUE(window.findChild<QAction*>("mnuSysTray")->isChecked());

    // A second window reads the model's current state rather than the defaults.
    frmMain later;
    EXPECT_FALSE(later.findChild<QAction*>("mnuPhoneMessage")->isEnabled()) << "a new window starts from the state";
}
