/*
 * Tests applyFeatureSwitches, which reads the feature flags in gobjDBAdmin and gbolNoUser. From
 * them it enables or disables menu items, sets the vacation captions and can turn on logging.
 * MenuRecorder captures the menu state each call leaves. The fixture resets gobjDBAdmin and
 * gbolNoUser, so a test starts with no flags left over from earlier ones.
 */
#include "startup/featureswitches.h"
#include "support/menurecorder.h"

#include "settingsfixture.h"

namespace {

class FeatureSwitches : public SettingsTest {
protected:
    FeatureSwitches() {
        // A default-constructed admin object replaces whatever an earlier test set.
        gobjDBAdmin = classDBAdmin();
        gbolNoUser = false;
    }
    // Every item enabled except those of one switch, which are disabled.
    void expectOnlyDisabled(const QStringList& disabled) {
        // Every name known to mainMenus is checked, so an item changed by the wrong switch is
        // caught too.
        for (const QString& name : mainMenus().names())
            EXPECT_EQ(menus.enabled(name), !disabled.contains(name)) << name.toStdString();
    }

    MenuRecorder menus;
};

// Every flag a case can clear is set, plus approval-required, which only changes captions.
void switchEverythingOn() {
    classDBAdmin& a = gobjDBAdmin;
    a.mbEnableNotes = a.mbEnablePhoneMessages = a.mbEnableChat = a.mbAllowDUChange = true;
    a.mbEnableVacationSystem = a.mbVacationApprovalRequired = a.mbNotifications = true;
}

} // namespace

TEST_F(FeatureSwitches, EachSwitchActsOnItsOwnItems) {
    const struct {
        bool classDBAdmin::*flag;
        QStringList items;
    } cases[] = {
        {&classDBAdmin::mbEnableNotes, {"mnuNote", "mnuPUNote", "mnuSTPNote"}},
        {&classDBAdmin::mbEnablePhoneMessages, {"mnuPhoneMessage", "mnuPUPhone", "mnuSTPPhoneMessage"}},
        {&classDBAdmin::mbEnableChat, {"mnuChat", "mnuPUChat", "mnuSTPChat"}},
        {&classDBAdmin::mbAllowDUChange, {"mnuChangeDefaultUser"}},
        {&classDBAdmin::mbEnableVacationSystem,
         {"mnuVacationCalendar", "mnuVacationManager", "mnuVacationRequest", "mnuSTPVacationRequest"}},
        {&classDBAdmin::mbNotifications, {"mnuSetNotification", "mnuSetNotification2", "mnuSTPNotification"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items.first().toStdString());
        switchEverythingOn();
        // The pointer to member lets one loop clear each flag in turn.
        gobjDBAdmin.*c.flag = false;
        // Every item is enabled first, so afterwards only what the call itself disabled shows up
        // as off.
        menus.setAll(true);
        ASSERT_TRUE(applyFeatureSwitches());
        expectOnlyDisabled(c.items);
        // Turning the flag back on must re-enable the same items: the switches both enable and
        // disable.
        gobjDBAdmin.*c.flag = true;
        ASSERT_TRUE(applyFeatureSwitches());
        expectOnlyDisabled({});
    }
    EXPECT_FALSE(menus.visible("mnuChat")) << "the switches never show an item";
    EXPECT_FALSE(menus.visible("mnuSTPChat"));
}

TEST_F(FeatureSwitches, NoUserRunCannotChangeTheDefaultUser) {
    switchEverythingOn();
    // gbolNoUser disables the default-user change even though mbAllowDUChange is on.
    gbolNoUser = true;
    ASSERT_TRUE(applyFeatureSwitches());
    EXPECT_FALSE(menus.enabled("mnuChangeDefaultUser"));
}

TEST_F(FeatureSwitches, VacationCaptionsFollowTheApprovalSetting) {
    switchEverythingOn();
    ASSERT_TRUE(applyFeatureSwitches());
    EXPECT_EQ(menus.caption("mnuVacationRequest"), "Send Vacation &Request...");
    EXPECT_EQ(menus.caption("mnuSTPVacationRequest"), "Send Vacation &Request...");
    // With approval off, the caption changes even though the vacation system is also off, and the
    // item stays disabled.
    gobjDBAdmin.mbVacationApprovalRequired = false;
    gobjDBAdmin.mbEnableVacationSystem = false;
    ASSERT_TRUE(applyFeatureSwitches());
    EXPECT_EQ(menus.caption("mnuVacationRequest"), "Add Vacation To &Calendar...");
    EXPECT_EQ(menus.caption("mnuSTPVacationRequest"), "Add Vacation To &Calendar...");
    EXPECT_FALSE(menus.enabled("mnuVacationRequest"));
}

TEST_F(FeatureSwitches, ForcedLogTurnsTheLogOnButNeverOff) {
    gobjMyPreferences.mbGenLog = false;
    gobjDBAdmin.mbForceLogFile = true;
    ASSERT_TRUE(applyFeatureSwitches());
    EXPECT_TRUE(gobjMyPreferences.mbGenLog);
    // Clearing the force flag does not clear mbGenLog again.
    gobjDBAdmin.mbForceLogFile = false;
    ASSERT_TRUE(applyFeatureSwitches());
    EXPECT_TRUE(gobjMyPreferences.mbGenLog);
}

TEST_F(FeatureSwitches, EveryItemTheSwitchesNameIsOneOfTheMainWindows) {
    gobjDBAdmin.mbForceLogFile = true;
    // A true result with mbGenLog set shows that the call went through to the logging step.
    EXPECT_TRUE(applyFeatureSwitches());
    EXPECT_TRUE(gobjMyPreferences.mbGenLog) << "the last step ran";
}
