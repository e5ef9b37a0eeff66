#include "mainwindow/frmMain.h"
#include "startup/classDBAdmin.h"
#include "startup/featureswitches.h"
#include "support/menurecorder.h"

#include <QAction>
#include <QMenu>
#include <gtest/gtest.h>

TEST(MainWindowMenus, TheWindowCarriesEveryItemTheSettingsSwitch) {
    frmMain window;
    EXPECT_EQ(mainMenus(), &window);
    for (const QString& name : settingsMenuItems()) {
        const QList<QAction*> found = window.findChildren<QAction*>(name);
        EXPECT_EQ(found.size(), 1) << name.toStdString();
    }
    for (const char* hidden : {"mnuChat", "mnuPUChat", "mnuSTPChat"})
        EXPECT_FALSE(window.findChild<QAction*>(hidden)->isVisible()) << hidden;
    EXPECT_EQ(window.findChild<QAction*>("mnuNote")->text(), "Send &Note...");
    EXPECT_EQ(window.findChild<QAction*>("mnuSTPNote")->parent(), window.mnuSysTrayMenu());
    EXPECT_EQ(window.findChild<QAction*>("mnuPUSendEmailTo")->parent(), window.mnuPopUpMenu());
    EXPECT_FALSE(window.setItemEnabled("mnuNoSuchItem", false));
}

TEST(MainWindowMenus, SettingsSwitchTheWindowsActions) {
    const classDBAdmin saved = gobjDBAdmin;
    {
        frmMain window;
        gobjDBAdmin = classDBAdmin();
        gobjDBAdmin.mbEnableNotes = true;
        ASSERT_TRUE(applyFeatureSwitches());
        EXPECT_TRUE(window.findChild<QAction*>("mnuNote")->isEnabled());
        EXPECT_FALSE(window.findChild<QAction*>("mnuPhoneMessage")->isEnabled());
        EXPECT_FALSE(window.findChild<QAction*>("mnuSTPVacationRequest")->isEnabled());
        EXPECT_EQ(window.findChild<QAction*>("mnuSTPVacationRequest")->text(), "Add Vacation To &Calendar...");
        EXPECT_FALSE(window.findChild<QAction*>("mnuChat")->isVisible());

        ASSERT_TRUE(window.setItemVisible("mnuDebug", false));
        EXPECT_FALSE(window.findChild<QMenu*>("mnuDebug")->menuAction()->isVisible());
    }
    EXPECT_EQ(mainMenus(), nullptr) << "a closed window uninstalls its menus";
    gobjDBAdmin = saved;
}
