/*
 * Pins the member types of classDBAdmin and classMyPreferences with static_assert, so a change of
 * type stops the build. It also checks that default-built objects start at zero, false and empty.
 */
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"

#include <gtest/gtest.h>
#include <type_traits>

// Numbers are 32-bit also where the name says int, flags are booleans, texts are strings.
static_assert(std::is_same_v<decltype(classDBAdmin::intNoUserPermissions), qint32>);
static_assert(std::is_same_v<decltype(classDBAdmin::lngUDPPort), qint32>);
static_assert(std::is_same_v<decltype(classDBAdmin::mbGrayWeekends), bool>);
static_assert(std::is_same_v<decltype(classDBAdmin::strDefaultUserProfile), QString>);
static_assert(std::is_same_v<decltype(classMyPreferences::intMaxNamesPerScreen), qint32>);
static_assert(std::is_same_v<decltype(classMyPreferences::mbNameLastFirst), bool>);
static_assert(std::is_same_v<decltype(classMyPreferences::strTableView), QString>);

TEST(SettingsObjects, StartEmpty) {
    // Both objects are built const and by default, so these values come from the member
    // initialisers alone, with no load run.
    const classDBAdmin admin;
    EXPECT_EQ(admin.lngUDPPort, 0);
    EXPECT_FALSE(admin.mbEnableNotes);
    EXPECT_FALSE(admin.mbDisablePasswords);
    EXPECT_FALSE(admin.mbForcePasswords);
    EXPECT_TRUE(admin.strDatabaseID.isEmpty());
    EXPECT_TRUE(admin.strKeys.isEmpty());
    const classMyPreferences prefs;
    EXPECT_EQ(prefs.lngUserID, 0) << "0 until the first reset, not -1";
    EXPECT_FALSE(prefs.mbEnableDebug);
    EXPECT_TRUE(prefs.strIniPath.isEmpty());
}
