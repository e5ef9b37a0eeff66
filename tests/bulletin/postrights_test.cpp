#include "bulletin/postrights.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "support/sessionfixture.h"

#include <gtest/gtest.h>

TEST(PostRights, ThePostingSettingAndAnUnknownValueLetsNobodyPost) {
    SessionGuard session;
    const struct {
        qint32 permissions;
        qint32 admin;
        bool allowed;
    } cases[] = {
        {0, 0, true},  {0, 1, true},  {0, 2, true}, {1, 0, false}, {1, 1, true},   {1, 2, true},
        {2, 0, false}, {2, 1, false}, {2, 2, true}, {3, 2, false}, {-1, 2, false}, {7, 0, false},
    };
    gobjDBAdmin.mbBBS = true;
    gobjMyPreferences.lngUserID = 5;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "setting " << c.permissions << ", admin " << c.admin);
        EXPECT_EQ(permitsPosting(c.permissions, c.admin), c.allowed);
        gobjDBAdmin.intBBSPermissions = c.permissions;
        gobjMyPreferences.intAdmin = c.admin;
        EXPECT_EQ(mayPostBulletin(), c.allowed);
    }

    gobjDBAdmin.intBBSPermissions = 0;
    gobjMyPreferences.lngUserID = -1;
    EXPECT_FALSE(mayPostBulletin()) << "<NO USER> never posts";
    gobjMyPreferences.lngUserID = 5;
    gobjDBAdmin.mbBBS = false;
    EXPECT_FALSE(mayPostBulletin()) << "nor does anybody while the bulletin board is off";
}

TEST(PostRights, APostChangesForItsAuthorOrAFullAdministratorAndSystemPostsForNobody) {
    SessionGuard session;
    const struct {
        qint32 user;
        qint32 admin;
        qint32 creator;
        bool allowed;
    } cases[] = {
        {5, 0, 5, true},   // the author
        {6, 1, 5, false},  // a partial administrator who did not write it
        {6, 2, 5, true},   // a full administrator
        {6, 2, 0, false},  // "<SYSTEM>"'s post
        {0, 2, 0, false},  // also for "<SYSTEM>" itself
        {-1, 0, -1, false} // "<NO USER>" is nobody's author
    };
    for (const auto& c : cases) {
        gobjMyPreferences.lngUserID = c.user;
        gobjMyPreferences.intAdmin = c.admin;
        EXPECT_EQ(mayChangeBulletinPost(c.creator), c.allowed) << c.user << " " << c.admin << " " << c.creator;
    }
    gobjMyPreferences.intAdmin = 1;
    EXPECT_FALSE(mayManageBulletinBoard());
    gobjMyPreferences.intAdmin = 2;
    EXPECT_TRUE(mayManageBulletinBoard());
}
