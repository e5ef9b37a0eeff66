#include "bulletinfixture.h"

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

// A full administrator is one by the session's level and the level stored now.
TEST_F(BulletinTest, APostChangesForItsAuthorOrAFullAdministratorAndSystemPostsForNobody) {
    const struct {
        qint32 user;
        qint32 admin;
        qint32 creator;
        bool allowed;
    } cases[] = {
        {cy, 0, cy, true},   // the author
        {bob, 1, cy, false}, // a partial administrator who did not write it
        {ann, 2, cy, true},  // a full administrator
        {bob, 2, cy, false}, // a session that says full while the file says partial
        {ann, 2, 0, false},  // "<SYSTEM>"'s post
        {0, 2, 0, false},    // also for "<SYSTEM>" itself
        {-1, 0, -1, false}   // "<NO USER>" is nobody's author
    };
    for (const auto& c : cases) {
        become(c.user, c.admin);
        EXPECT_EQ(mayChangeBulletinPost(c.creator), c.allowed) << c.user << " " << c.admin << " " << c.creator;
    }
    become(ann, 1);
    EXPECT_FALSE(mayManageBulletinBoard());
    become(bob, 2);
    EXPECT_FALSE(mayManageBulletinBoard());
    become(ann, 2);
    EXPECT_TRUE(mayManageBulletinBoard());
}
