/*
 * Tests resetPreferencesToDefaults on the global preferences object. Each test first sets
 * properties to values that no default has, then runs the reset with some groups switched on. It
 * then checks which properties took their defaults and which kept the scrambled values. The first
 * two flags and the optional third choose the groups; every property outside those groups is reset
 * on every call.
 */
#include "db/modBrevantixGets.h"
#include "dictionary/fields.h"
#include "platform/environment.h"
#include "startup/preferencesreset.h"

#include "settingsfixture.h"

namespace {

using PreferencesReset = SettingsTest;

// Every property the reset may touch set to a value no default has.
void scramble(classMyPreferences& p) {
    // Starting from a fresh object gives every property not set below its constructor value, so
    // only the listed ones carry marks.
    p = classMyPreferences();
    // The chained assignment gives all three strings the same "kept" value, which the second test
    // looks for.
    p.strLogFilePath = p.strDbLocation = p.strDefaultUser = "kept";
    p.intDBType = p.lngUserID = p.intAdmin = 77;
    // Set to false because its default is true, so a reset shows up as a change.
    p.mbStartupDBError = false;
    // These three properties lie outside every group, and the first test proves the reset leaves
    // them alone.
    p.strEmailAddress = "ann@example.org";
    p.strIniPath = "profile.ini";
    p.intCurVisualMode = 5;
}

} // namespace

TEST_F(PreferencesReset, FullResetGivesTheBuiltInDefaults) {
    classMyPreferences& p = gobjMyPreferences;
    scramble(p);
    // All three groups are on, with the startup flag given as true.
    EXPECT_TRUE(resetPreferencesToDefaults(true, true, true));
    // The log path is built from the program folder rather than taken from the descriptor; the
    // third test changes that descriptor and still gets this path.
    EXPECT_EQ(p.strLogFilePath, programFile("LogFile.txt"));
    EXPECT_EQ(p.strDbLocation, "");
    EXPECT_EQ(p.intDBType, 1);
    EXPECT_EQ(p.strDefaultUser, "");
    EXPECT_EQ(p.lngUserID, -1);
    EXPECT_EQ(p.intAdmin, 0);
    EXPECT_TRUE(p.mbStartupDBError);
    EXPECT_EQ(p.intMaxNamesPerScreen, 25);
    EXPECT_EQ(p.intMaxNamesPerScreenVC, 25);
    EXPECT_EQ(p.intMaxMessagesPerScreen, 25);
    EXPECT_EQ(p.intStartupMode, 1);
    EXPECT_EQ(p.lngDataRefreshNumber, 1);
    EXPECT_EQ(p.intDataRefreshFactor, 2);
    EXPECT_TRUE(p.mbAutoDelete);
    EXPECT_EQ(p.lngAutoDeleteNumber, 2);
    EXPECT_EQ(p.intAutoDeleteFactor, 5);
    EXPECT_EQ(p.lngAutoDeleteFrequencyNumber, 1);
    EXPECT_EQ(p.intAutoDeleteFrequencyFactor, 4);
    EXPECT_EQ(p.strAutoDeleteLastOccured, "");
    EXPECT_EQ(p.lngMaxLogFileSize, 1000);
    EXPECT_EQ(p.lngIconBlinkRate, 3);
    // The table view default comes from getDefaultTableView rather than from a fixed literal.
    EXPECT_EQ(p.strTableView, getDefaultTableView());
    EXPECT_EQ(p.strPassword, "");
    // Each flag is copied into the loop variable, so a failure reports the value but not which of
    // the fifteen flags it was.
    for (bool on : {p.mbAutoLog, p.mbGenLog, p.mbColorCode, p.mbNameLastFirst, p.mbHelpBoxes, p.mbRememberSettings,
                    p.mbAutoFormatPhone, p.mbSystemTray, p.mbColorCodeMessage, p.mbDesktopReminders,
                    p.mbRememberPassword, p.mbSplash, p.mbLoadBBOnStartup, p.mbColorCodeVC, p.mbStartWithWindows})
        EXPECT_TRUE(on);
    for (bool off : {p.mbEnablePassword, p.mbEnableBrowser, p.mbEnableDebug, p.mbEnableNetListen, p.mbEnableStealth,
                     p.mbOpenNetListen, p.mbOpenStealth, p.mbLoadCPOnStartup})
        EXPECT_FALSE(off);
    // The reset also sets this global, outside the preferences object, and it follows the
    // last-first default: "E9" here, "E6" in the third test where that default is 0.
    EXPECT_EQ(gstrNameSortField, "E9");
    EXPECT_EQ(p.strEmailAddress, "ann@example.org") << "the last user's address stays";
    EXPECT_EQ(p.strIniPath, "profile.ini");
    EXPECT_EQ(p.intCurVisualMode, 5);
}

TEST_F(PreferencesReset, GroupsLeftOutKeepTheirValues) {
    classMyPreferences& p = gobjMyPreferences;
    // An absent optional and an explicit false must both leave the startup error flag alone, so
    // the same checks run once for each.
    for (const std::optional<bool> startup : {std::optional<bool>(), std::optional<bool>(false)}) {
        scramble(p);
        EXPECT_TRUE(resetPreferencesToDefaults(false, false, startup));
        EXPECT_EQ(p.strLogFilePath, "kept");
        EXPECT_EQ(p.strDbLocation, "kept");
        EXPECT_EQ(p.intDBType, 77);
        EXPECT_EQ(p.strDefaultUser, "kept");
        EXPECT_EQ(p.lngUserID, 77);
        EXPECT_EQ(p.intAdmin, 77);
        EXPECT_FALSE(p.mbStartupDBError);
        EXPECT_EQ(p.intMaxNamesPerScreen, 25) << "the rest is always reset";
    }
}

TEST_F(PreferencesReset, DefaultsAreTheDescriptorsCurrentOnes) {
    classMyPreferences& p = gobjMyPreferences;
    // The reset reads each descriptor's varDefaultValue when it runs, so editing the descriptors
    // here changes what it writes.
    fieldMaxNamesPerScreen.varDefaultValue = Variant::fromInt32(40);
    fieldLastFirst.varDefaultValue = Variant::fromInt32(0);
    fieldLogFilePath.varDefaultValue = Variant("/elsewhere/log");
    // A text that cannot become a number; the 12 set next is there to show the property is skipped
    // rather than zeroed.
    fieldMaxMessagesPerScreen.varDefaultValue = Variant("no number");
    p.intMaxMessagesPerScreen = 12;
    // Called with two arguments, leaving the startup flag group at its default.
    EXPECT_TRUE(resetPreferencesToDefaults(true, true));
    EXPECT_EQ(p.intMaxNamesPerScreen, 40);
    EXPECT_FALSE(p.mbNameLastFirst);
    EXPECT_EQ(gstrNameSortField, "E6");
    EXPECT_EQ(p.strLogFilePath, programFile("LogFile.txt"));
    EXPECT_EQ(p.intMaxMessagesPerScreen, 12) << "a default that does not convert is skipped";
    EXPECT_EQ(p.intStartupMode, 1) << "and the reset goes on";
}
