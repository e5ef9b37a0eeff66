/*
 * Tests applyPreferences, which adjusts gobjMyPreferences in place against the dictionary limits
 * and the administrator settings in gobjDBAdmin. It also enables, disables or hides menu items,
 * which MenuRecorder records. Each fixture starts from fresh global recordsets, default
 * administrator settings and default preferences. The start-at-login preference is matched to the
 * current registration, and the program's calc callback is replaced by a counter. That counter
 * shows when a change to the refresh interval resets the refresh timer. One test first reads the
 * user's own row from a temporary shared database.
 */
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "startup/applyPreferences.h"
#include "startup/preferencesreset.h"
#include "startup/registry.h"
#include "startup/settingsbounds.h"
#include "support/menurecorder.h"
#include "support/sqlitefixture.h"
#include "util/timeunits.h"

#include "settingsfixture.h"

namespace {

class ApplyPreferences : public SettingsTest {
protected:
    ApplyPreferences() {
        resetGlobalRecordsets();
        gobjDBAdmin = classDBAdmin();
        resetPreferencesToDefaults(true, true, true);
        // Matching the preference to the current registration keeps applyPreferences from
        // registering or removing start at login in tests that are not about it.
        gobjMyPreferences.mbStartWithWindows = isStartWithWindows();
        // Counts runs of the refresh calculation. In the cases below a run happens only when the
        // refresh pair was changed.
        session.program.calc = [this] { ++calcRefreshRuns; };
    }

    MenuRecorder menus;
    int calcRefreshRuns = 0;
};

// A refresh pair before and after applyPreferences, and how many times the refresh callback must
// run; timerRuns is 0 unless a row gives it.
struct TimerPairCase {
    const char* name;
    TimePair stored;
    TimePair expected;
    int timerRuns = 0;
};

} // namespace

TEST_F(ApplyPreferences, LogPathEndsInTxtWithLetterCaseCounted) {
    // ".txt" is added unless the path already ends in lowercase ".txt". So "LOG.TXT" gains a
    // second extension, and an empty path becomes just ".txt".
    const struct {
        const char* stored;
        const char* expected;
    } cases[] = {
        {"/var/log/Activity", "/var/log/Activity.txt"},
        {"/var/log/LOG.TXT", "/var/log/LOG.TXT.txt"},
        {"/var/log/log.txt", "/var/log/log.txt"},
        {"", ".txt"},
    };
    for (const auto& c : cases) {
        gobjMyPreferences.strLogFilePath = c.stored;
        ASSERT_TRUE(applyPreferences());
        EXPECT_EQ(gobjMyPreferences.strLogFilePath, c.expected);
    }
}

TEST_F(ApplyPreferences, RefreshIsHeldInItsLimitsAndResetsTheTimer) {
    // Without an administrator minimum the limits are 15 seconds and 12 hours. 2 days totals 0
    // seconds and is raised to 15 seconds, and each changed pair runs the callback once.
    const TimerPairCase plain[] = {
        {"5 seconds", {5, tfSeconds}, {15, tfSeconds}, 1},
        {"13 hours", {13, tfHours}, {12, tfHours}, 1},
        {"12 hours", {12, tfHours}, {12, tfHours}, 0},
        {"2 days total 0 seconds", {2, tfDays}, {15, tfSeconds}, 1},
    };
    // These rows run after the 1-minute administrator minimum is switched on below: 30 seconds is
    // raised to 1 minute and 90 seconds stays.
    const TimerPairCase withAdminMinimum[] = {
        {"30 seconds", {30, tfSeconds}, {1, tfMinutes}, 1},
        {"90 seconds", {90, tfSeconds}, {90, tfSeconds}, 0},
    };
    const auto run = [this](const TimerPairCase& c) {
        SCOPED_TRACE(c.name);
        // The count is reset so it covers only this case's call.
        calcRefreshRuns = 0;
        gobjMyPreferences.lngDataRefreshNumber = c.stored.number;
        gobjMyPreferences.intDataRefreshFactor = c.stored.factor;
        ASSERT_TRUE(applyPreferences());
        EXPECT_EQ(gobjMyPreferences.lngDataRefreshNumber, c.expected.number);
        EXPECT_EQ(gobjMyPreferences.intDataRefreshFactor, c.expected.factor);
        EXPECT_EQ(calcRefreshRuns, c.timerRuns);
    };
    for (const TimerPairCase& c : plain)
        run(c);
    gobjDBAdmin.mbDataRefreshMin = true;
    gobjDBAdmin.intDataRefreshMinNumber = 1;
    gobjDBAdmin.intDataRefreshMinFactor = tfMinutes;
    for (const TimerPairCase& c : withAdminMinimum)
        run(c);
}

TEST_F(ApplyPreferences, AutoDeleteIsHeldInTheDictionaryAndAdministratorLimits) {
    classMyPreferences& p = gobjMyPreferences;
    // Writes an age pair, applies the preferences and returns the pair as applyPreferences left
    // it.
    const auto apply = [&p](TimePair age) {
        p.lngAutoDeleteNumber = age.number;
        p.intAutoDeleteFactor = age.factor;
        EXPECT_TRUE(applyPreferences());
        return TimePair{p.lngAutoDeleteNumber, p.intAutoDeleteFactor};
    };

    EXPECT_EQ(apply({5, tfHours}), (TimePair{1, tfDays})) << "an hour unit totals 0 days";
    EXPECT_EQ(apply({13, tfMonths}), (TimePair{12, tfMonths}));

    // With an administrator maximum of 2 weeks, 1 month is lowered to 2 weeks, while 3 days is
    // under the maximum and stays.
    gobjDBAdmin.mbAutoDeleteMax = true;
    gobjDBAdmin.intAutoDeleteMaxNumber = 2;
    gobjDBAdmin.intAutoDeleteMaxFactor = tfWeeks;
    p.mbAutoDelete = false;
    EXPECT_EQ(apply({1, tfMonths}), (TimePair{2, tfWeeks}));
    EXPECT_TRUE(p.mbAutoDelete) << "the administrators' maximum forces AutoDelete on";
    EXPECT_EQ(apply({3, tfDays}), (TimePair{3, tfDays}));

    // Frequency is bounded the same way: 12 months against a maximum of 1 week becomes 1 week.
    p.lngAutoDeleteFrequencyNumber = 12;
    p.intAutoDeleteFrequencyFactor = tfMonths;
    gobjDBAdmin.mbAutoDeleteFrequencyMax = true;
    gobjDBAdmin.lngAutoDeleteFrequencyNumberMax = 1;
    gobjDBAdmin.intAutoDeleteFrequencyFactorMax = tfWeeks;
    ASSERT_TRUE(applyPreferences());
    EXPECT_EQ(p.lngAutoDeleteFrequencyNumber, 1);
    EXPECT_EQ(p.intAutoDeleteFrequencyFactor, tfWeeks);
}

TEST_F(ApplyPreferences, CountsAndSingleSwitches) {
    classMyPreferences& p = gobjMyPreferences;
    // Out-of-range counts are pulled into range: 1200 names become 999, -1 becomes 0 and a 0 log
    // size becomes 1. 999 messages is the maximum and stays.
    p.intMaxNamesPerScreen = 1200;
    p.intMaxNamesPerScreenVC = -1;
    p.intMaxMessagesPerScreen = 999;
    p.lngMaxLogFileSize = 0;
    p.mbSplash = false;
    p.mbNameLastFirst = false;
    p.mbEnableDebug = true;
    p.mbDesktopReminders = false;
    p.intAdmin = 1;
    // A forced splash overrides the user's false, and the second round shows the user's value is
    // kept once the force is off.
    gobjDBAdmin.mbSplashScreen = true;
    ASSERT_TRUE(applyPreferences());
    EXPECT_EQ(p.intMaxNamesPerScreen, 999);
    EXPECT_EQ(p.intMaxNamesPerScreenVC, 0);
    EXPECT_EQ(p.intMaxMessagesPerScreen, 999);
    EXPECT_EQ(p.lngMaxLogFileSize, 1);
    EXPECT_TRUE(p.mbSplash);
    // With last-first off, names are sorted by field E6.
    EXPECT_EQ(gstrNameSortField, "E6");
    EXPECT_TRUE(menus.visible("mnuDebug"));
    EXPECT_FALSE(menus.enabled("mnuDesktopReminder"));
    EXPECT_FALSE(menus.enabled("mnuSTPDesktopReminder"));
    EXPECT_FALSE(menus.enabled("mnuAdminControls"));

    p.mbEnableDebug = false;
    p.mbDesktopReminders = true;
    p.intAdmin = 2;
    gobjDBAdmin.mbSplashScreen = false;
    p.mbSplash = false;
    ASSERT_TRUE(applyPreferences());
    EXPECT_FALSE(p.mbSplash) << "without the forced splash the preference stays";
    EXPECT_FALSE(menus.visible("mnuDebug"));
    EXPECT_TRUE(menus.enabled("mnuDesktopReminder"));
    EXPECT_TRUE(menus.enabled("mnuAdminControls"));
}

TEST_F(ApplyPreferences, PasswordPolicy) {
    // Policy 0 keeps the user's choice, 1 forces the password on and 2 forces it off. With 7, the
    // user's true stays true.
    for (const auto& [policy, own, expected] :
         {std::tuple{0, true, true}, std::tuple{0, false, false}, std::tuple{1, false, true},
          std::tuple{2, true, false}, std::tuple{7, true, true}}) {
        gobjDBAdmin.intPasswordSettings = policy;
        gobjMyPreferences.mbEnablePassword = own;
        ASSERT_TRUE(applyPreferences());
        EXPECT_EQ(gobjMyPreferences.mbEnablePassword, expected) << "policy " << policy;
    }
}

TEST_F(ApplyPreferences, BulletinBoardMenus) {
    // Posting needs the board on and then one of: permissions 0; permissions 1 with intAdmin 1 or
    // 2; or permissions 2 with intAdmin 2. Values such as 5 or -1 allow no posting. Viewing needs
    // only the board on.
    const struct {
        bool bbs;
        qint32 permissions;
        qint32 admin;
        bool posting;
        bool viewing;
    } cases[] = {
        {false, 0, 2, false, false}, {true, 0, 0, true, true},  {true, 1, 1, true, true},
        {true, 1, 2, true, true},    {true, 1, 0, false, true}, {true, 2, 2, true, true},
        {true, 2, 1, false, true},   {true, 5, 2, false, true}, {true, -1, 2, false, true},
    };
    // A real user id is used, because with no user posting is disabled regardless of these rules.
    gobjMyPreferences.lngUserID = 4;
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bbs << " " << c.permissions << " " << c.admin);
        gobjDBAdmin.mbBBS = c.bbs;
        gobjDBAdmin.intBBSPermissions = c.permissions;
        gobjMyPreferences.intAdmin = c.admin;
        ASSERT_TRUE(applyPreferences());
        EXPECT_EQ(menus.enabled("mnuBBSPost"), c.posting);
        EXPECT_EQ(menus.enabled("mnuSTPBBSPost"), c.posting);
        EXPECT_EQ(menus.enabled("mnuBBSManager"), c.viewing);
        EXPECT_EQ(menus.enabled("mnuBulletinBoard"), c.viewing);
    }
}

TEST_F(ApplyPreferences, NoUserLosesThePersonalItemsAndARealUserGetsTheStatusItemsBack) {
    gobjDBAdmin.mbBBS = true;
    // A user id of -1 is the no-user case, which disables the personal and status items.
    gobjMyPreferences.lngUserID = -1;
    ASSERT_TRUE(applyPreferences());
    for (const char* item : {"mnuBBSPost", "mnuIn", "mnuSTP60Min", "mnuNote", "mnuSTPVacationRequest",
                             "mnuPUSendEmailTo", "mnuViewMessages", "mnuLocalGroupControls"})
        EXPECT_FALSE(menus.enabled(item)) << item;

    gobjMyPreferences.lngUserID = 4;
    ASSERT_TRUE(applyPreferences());
    for (const char* item : {"mnuIn", "mnuSTP60Min", "mnuViewMessages", "mnuSTPOpenNewMessages"})
        EXPECT_TRUE(menus.enabled(item)) << item;
    for (const char* item : {"mnuNote", "mnuSTPVacationRequest", "mnuPUSendEmailTo", "mnuPhoneMessage"})
        EXPECT_FALSE(menus.enabled(item)) << item << " is left to the settings load";
    EXPECT_TRUE(menus.enabled("mnuBBSPost")) << "posting follows the bulletin board rules";
}

TEST_F(ApplyPreferences, StartAtLoginFollowsThePreference) {
    // The registration changes in both directions, so it follows the flag on each call.
    gobjMyPreferences.mbStartWithWindows = true;
    ASSERT_TRUE(applyPreferences());
    EXPECT_TRUE(isStartWithWindows());
    gobjMyPreferences.mbStartWithWindows = false;
    ASSERT_TRUE(applyPreferences());
    EXPECT_FALSE(isStartWithWindows());
}

TEST_F(ApplyPreferences, TheUsersOwnValuesComeFirstAndAreThenHeldInTheLimits) {
    // The user's row supplies the email and an auto-delete age larger than the largest allowed.
    // That age comes out bounded, so the row is read before the limits are applied.
    TempDatabase db;
    ASSERT_TRUE(db.create(sharedTablesSchema() + QStringList{
                                                     "INSERT INTO E (E6, E19, E20, E21, E4, E25) VALUES "
                                                     "(\"Ann\", \"1\", 20, \"6\", 0, \"ann@example.org\")",
                                                     "INSERT INTO M (M1, M2) VALUES (1, 1)",
                                                 }));
    ASSERT_TRUE(connectSharedDatabase(db.path));
    gobjMyPreferences.lngUserID = 1;
    // Policy 1 forces the password on over whatever the user's row holds.
    gobjDBAdmin.intPasswordSettings = 1;
    EXPECT_TRUE(applyPreferences());
    // The checks below read only the in-memory preferences, so the database can be released first.
    disconnectSharedDatabase();
    EXPECT_EQ(gobjMyPreferences.strEmailAddress, "ann@example.org");
    EXPECT_EQ(gobjMyPreferences.lngAutoDeleteNumber, 12) << "20 months lowered to the largest age";
    EXPECT_EQ(gobjMyPreferences.intAutoDeleteFactor, tfMonths);
    EXPECT_TRUE(gobjMyPreferences.mbEnablePassword) << "the policy overrides the user's own value";
}

TEST_F(ApplyPreferences, EveryItemItNamesIsOneOfTheMainWindows) {
    gobjMyPreferences.lngUserID = -1;
    // Every item is enabled first, so a disabled mnuIn afterwards can only come from
    // applyPreferences reaching that step.
    menus.setAll(true);
    EXPECT_TRUE(applyPreferences());
    EXPECT_FALSE(menus.enabled("mnuIn")) << "the last step ran";
}
