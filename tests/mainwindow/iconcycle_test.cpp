/*
 * Tests how the main window's icon, caption and tray are chosen: the status-to-picture mapping,
 * the caption and tray tip, the icon cycle, and the tray menu item. The icon cycle is a timer that
 * alternates the user's status picture with one picture per unread kind. The fixture resets
 * mainView and iconCycle and stops tmrIcon around each test, so one test's cycle cannot tick into
 * the next. The ticks helper calls tmrIcon_Timer by hand and records the icon after each tick.
 */
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "session/classMyPreferences.h"
#include "support/menurecorder.h"
#include "support/sessionfixture.h"

#include <QTimer>
#include <gtest/gtest.h>

TEST(MainIcon, StatusPicturesCompareExactly) {
    EXPECT_EQ(statusPicture("IN"), Picture::Green);
    EXPECT_EQ(statusPicture("OUT"), Picture::Red);
    EXPECT_EQ(statusPicture("DND"), Picture::Blue);
    EXPECT_EQ(statusPicture("VACA"), Picture::Yellow);
    // Matching is exact and case-sensitive, so lowercase, mixed case, empty and unknown statuses
    // all give Rainbow.
    for (const char* other : {"", "out", "In", "LUNCH"})
        EXPECT_EQ(statusPicture(other), Picture::Rainbow) << other;
}

TEST(MainIcon, CaptionAndTrayTip) {
    EXPECT_EQ(mainCaption("Lee, Ann", true, "Front Office"), "Brevantix - Lee, Ann - Front Office");
    EXPECT_EQ(mainCaption("Lee, Ann", false, "Front Office"), "Brevantix - Lee, Ann");
    const QString longCaption = mainCaption("Lee, Ann", true, QString(60, 'x'));
    // With 60 x's the caption passes 63 characters, and the tip keeps only its first 63. Shorter
    // text is returned whole.
    EXPECT_EQ(trayTip(longCaption), longCaption.left(63));
    EXPECT_EQ(trayTip("short"), "short");
}

class IconCycleTest : public testing::Test {
protected:
    void SetUp() override {
        mainView().reset();
        iconCycle() = {};
        gobjMyPreferences.strDefaultUser = "Nobody";
    }
    void TearDown() override {
        tmrIcon().stop();
        mainView().reset();
        iconCycle() = {};
    }
    // The icons of n ticks.
    QList<Picture> ticks(int n) {
        QList<Picture> shown;
        for (int i = 0; i < n; ++i) {
            tmrIcon_Timer();
            shown << mainView().icon();
        }
        return shown;
    }

    SessionGuard session;
};

TEST_F(IconCycleTest, TheCycleAlternatesTheStatusWithEachUnreadKind) {
    // The cycle holds two-digit codes: "010203" is 01, 02 and 03. Each code's picture is shown
    // between ticks of the status picture, so seven ticks show status, Note, status, Phone,
    // status, Vacation, status.
    iconCycle().strIconCycle = "010203";
    mainView().setIcon(Picture::Green);
    const Picture status = Picture::Rainbow; // the user is not found offline
    EXPECT_EQ(ticks(7),
              (QList<Picture>{status, Picture::Note, status, Picture::Phone, status, Picture::Vacation, status}));
    EXPECT_EQ(mainView().caption(), "Brevantix - Nobody");
}

TEST_F(IconCycleTest, AShrunkCycleStartsAgainAndAnEmptyOneLeavesTheIcon) {
    iconCycle().strIconCycle = "010203";
    // Position 5 lies past the end of the shrunk "01" cycle, so the cycle starts over: status
    // first, then Note. Clearing the cycle afterwards leaves the last icon in place.
    iconCycle().lngIconCyclePos = 5;
    iconCycle().strIconCycle = "01";
    EXPECT_EQ(ticks(2), (QList<Picture>{Picture::Rainbow, Picture::Note}));
    iconCycle().strIconCycle.clear();
    EXPECT_EQ(ticks(3), (QList<Picture>{Picture::Note, Picture::Note, Picture::Note}));
}

TEST_F(IconCycleTest, RestartTicksEveryOneAndAHalfSecondsFromTheStart) {
    iconCycle().lngIconCyclePos = 4;
    restartIconCycle();
    EXPECT_EQ(iconCycle().lngIconCyclePos, 1);
    EXPECT_TRUE(tmrIcon().isActive());
    EXPECT_EQ(tmrIcon().interval(), 1500);
    EXPECT_EQ(tmrIcon().objectName(), "tmrIcon");
}

TEST(SystemTray, TheTrayItemAddsAndRemovesTheIcon) {
    MenuRecorder menus;
    mainView().reset();
    addToSystemTray();
    EXPECT_TRUE(mainView().trayShown());
    // After addToSystemTray the item is unchecked. Each click toggles both the tray icon and the
    // check, while removeFromSystemTray hides the icon and leaves the check as it was.
    ASSERT_TRUE(checkMenuItem("mnuSysTray", false));
    mnuSysTray_Click();
    EXPECT_FALSE(mainView().trayShown());
    ASSERT_TRUE(checkMenuItem("mnuSysTray", true));
    mnuSysTray_Click();
    EXPECT_TRUE(mainView().trayShown());
    removeFromSystemTray();
    EXPECT_FALSE(mainView().trayShown());
    EXPECT_TRUE(isMenuItemChecked("mnuSysTray"));
}
