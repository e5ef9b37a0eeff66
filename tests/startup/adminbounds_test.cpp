/*
 * Tests boundAdminSettings, which keeps each administrator setting in gobjDBAdmin within its
 * limits. Each case writes one stored value into a fresh classDBAdmin and compares what is left
 * after the call. A single value out of range becomes either its nearer limit or a default,
 * depending on the setting. Time settings are number and unit pairs, judged by their total in a
 * common unit. The cases are tables of member pointers, so one loop covers every setting and
 * SCOPED_TRACE names the failing row.
 */
#include "dictionary/adminfields.h"
#include "startup/adminbounds.h"
#include "startup/settingsbounds.h"
#include "util/timeunits.h"

#include "settingsfixture.h"

#include <limits>

namespace {

using AdminBounds = SettingsTest;

// One row of the table. The member pointed at is set to stored, and after bounding it must hold
// expected.
struct SingleCase {
    const char* name;
    // A pointer to a qint32 member of classDBAdmin, applied to the global with .*.
    qint32 classDBAdmin::*property;
    qint32 stored;
    qint32 expected;
};

// Like SingleCase, but for settings kept as a number plus a separate unit factor; both members are
// written and both are checked.
struct PairCase {
    const char* name;
    qint32 classDBAdmin::*number;
    qint32 classDBAdmin::*factor;
    TimePair stored;
    TimePair expected;
};

// The largest qint32, used for a case whose total, counted in hours, cannot fit the type.
constexpr qint32 kHuge = std::numeric_limits<qint32>::max();

} // namespace

TEST_F(AdminBounds, SingleSettingsTakeTheNearerLimitOrTheDefault) {
    // Scroll and the random interval are clamped to the nearer limit, so 0 becomes 1 and 61
    // becomes 60. Ports and the size warning fall back to a default instead; UDP 1024 becomes
    // 15001. Notifications are clamped too, and the splash number is left as stored.
    const SingleCase cases[] = {
        {"scroll below", &classDBAdmin::lngBBSScroll, 0, 1},
        {"scroll at min", &classDBAdmin::lngBBSScroll, 1, 1},
        {"scroll at max", &classDBAdmin::lngBBSScroll, 60, 60},
        {"scroll above", &classDBAdmin::lngBBSScroll, 61, 60},
        {"udp below", &classDBAdmin::lngUDPPort, 1024, 15001},
        {"udp at min", &classDBAdmin::lngUDPPort, 1025, 1025},
        {"udp at max", &classDBAdmin::lngUDPPort, 65535, 65535},
        {"udp beyond 16 bits", &classDBAdmin::lngUDPPort, 65536, 15001},
        {"udp 80", &classDBAdmin::lngUDPPort, 80, 15001},
        {"tcp below", &classDBAdmin::lngTCPPort, 1024, 15002},
        {"tcp above", &classDBAdmin::lngTCPPort, 65536, 15002},
        {"size below", &classDBAdmin::lngDBSizeWarning, 999, 50000},
        {"size at min", &classDBAdmin::lngDBSizeWarning, 1000, 1000},
        {"size at max", &classDBAdmin::lngDBSizeWarning, 1000000, 1000000},
        {"size above", &classDBAdmin::lngDBSizeWarning, 1000001, 50000},
        {"random below", &classDBAdmin::intRandomInterval, 2, 3},
        {"random above", &classDBAdmin::intRandomInterval, 61, 60},
        {"notifications null fallback", &classDBAdmin::lngMaxNotifications, 0, 1},
        {"notifications above", &classDBAdmin::lngMaxNotifications, 1000, 999},
        {"splash is not bounded", &classDBAdmin::lngSplashScreenNumber, 99, 99},
    };
    for (const SingleCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh object for each case, so no value from an earlier row is bounded again.
        gobjDBAdmin = classDBAdmin();
        gobjDBAdmin.*c.property = c.stored;
        ASSERT_TRUE(boundAdminSettings());
        EXPECT_EQ(gobjDBAdmin.*c.property, c.expected);
    }
}

TEST_F(AdminBounds, PairsAreComparedByTheirTotals) {
    using A = classDBAdmin;
    // Totals decide the outcome. 720 minutes equals the 12-hour maximum and stays as written,
    // while 721 minutes is replaced by the maximum in its own unit, 12 hours. A unit a setting
    // does not count in totals 0, such as days for refresh or hours for auto-delete, and is raised
    // to the minimum. An overflowing total becomes 15 seconds.
    const PairCase cases[] = {
        {"refresh below", &A::intDataRefreshMinNumber, &A::intDataRefreshMinFactor, {10, tfSeconds}, {15, tfSeconds}},
        {"refresh at min", &A::intDataRefreshMinNumber, &A::intDataRefreshMinFactor, {15, tfSeconds}, {15, tfSeconds}},
        {"refresh 12 hours in minutes",
         &A::intDataRefreshMinNumber,
         &A::intDataRefreshMinFactor,
         {720, tfMinutes},
         {720, tfMinutes}},
        {"refresh one minute more",
         &A::intDataRefreshMinNumber,
         &A::intDataRefreshMinFactor,
         {721, tfMinutes},
         {12, tfHours}},
        {"refresh 13 hours", &A::intDataRefreshMinNumber, &A::intDataRefreshMinFactor, {13, tfHours}, {12, tfHours}},
        {"refresh in days totals 0",
         &A::intDataRefreshMinNumber,
         &A::intDataRefreshMinFactor,
         {1, tfDays},
         {15, tfSeconds}},
        {"refresh overflow",
         &A::intDataRefreshMinNumber,
         &A::intDataRefreshMinFactor,
         {kHuge, tfHours},
         {15, tfSeconds}},
        {"autodelete 0 weeks", &A::intAutoDeleteMaxNumber, &A::intAutoDeleteMaxFactor, {0, tfWeeks}, {1, tfDays}},
        {"autodelete 13 months",
         &A::intAutoDeleteMaxNumber,
         &A::intAutoDeleteMaxFactor,
         {13, tfMonths},
         {12, tfMonths}},
        {"autodelete 360 days", &A::intAutoDeleteMaxNumber, &A::intAutoDeleteMaxFactor, {360, tfDays}, {360, tfDays}},
        {"autodelete in hours", &A::intAutoDeleteMaxNumber, &A::intAutoDeleteMaxFactor, {5, tfHours}, {1, tfDays}},
        {"frequency 13 months",
         &A::lngAutoDeleteFrequencyNumberMax,
         &A::intAutoDeleteFrequencyFactorMax,
         {13, tfMonths},
         {12, tfMonths}},
        {"autoclear 13 months", &A::lngAutoClearNumber, &A::intAutoClearFactor, {13, tfMonths}, {13, tfMonths}},
        {"autoclear 13 years", &A::lngAutoClearNumber, &A::intAutoClearFactor, {13, tfYears}, {12, tfYears}},
        {"autoclear frequency 0 days",
         &A::lngAutoClearFrequencyNumber,
         &A::intAutoClearFrequencyFactor,
         {0, tfDays},
         {1, tfDays}},
        {"sync in seconds",
         &A::lngSyncComputerTimeNumber,
         &A::intSyncComputerTimeFactor,
         {30, tfSeconds},
         {1, tfMinutes}},
        {"sync across families",
         &A::lngSyncComputerTimeNumber,
         &A::intSyncComputerTimeFactor,
         {1, tfDays},
         {1, tfDays}},
        {"sync above a year", &A::lngSyncComputerTimeNumber, &A::intSyncComputerTimeFactor, {2, tfYears}, {1, tfYears}},
    };
    for (const PairCase& c : cases) {
        SCOPED_TRACE(c.name);
        gobjDBAdmin = classDBAdmin();
        // Both halves are written before bounding, because the pair is judged as one total.
        gobjDBAdmin.*c.number = c.stored.number;
        gobjDBAdmin.*c.factor = c.stored.factor;
        ASSERT_TRUE(boundAdminSettings());
        EXPECT_EQ(gobjDBAdmin.*c.number, c.expected.number);
        EXPECT_EQ(gobjDBAdmin.*c.factor, c.expected.factor);
    }
}

TEST_F(AdminBounds, ReplacementsComeFromTheDescriptors) {
    // The replacement for an out-of-range UDP port comes from fieldA24's default value, so
    // changing that default changes the result.
    fieldA24.varDefaultValue = Variant::fromInt32(16000);
    gobjDBAdmin.lngUDPPort = 80;
    ASSERT_TRUE(boundAdminSettings());
    EXPECT_EQ(gobjDBAdmin.lngUDPPort, 16000);

    // A default that is no number makes the call fail and stop there. The TCP port, bounded later,
    // is left at 80.
    fieldA24.varDefaultValue = Variant("no number");
    gobjDBAdmin.lngUDPPort = 80;
    gobjDBAdmin.lngTCPPort = 80;
    EXPECT_FALSE(boundAdminSettings());
    EXPECT_EQ(gobjDBAdmin.lngUDPPort, 80);
    EXPECT_EQ(gobjDBAdmin.lngTCPPort, 80) << "later bounds are not applied after a failure";
}

TEST(PairBounds, ReplacementIsJudgedByTheTotalAtTheStart) {
    // With a minimum above the maximum both limits apply, the minimum last.
    qint32 number = 100, factor = tfSeconds;
    // The starting total is 100 seconds, which is above the 90-second maximum and below the
    // 120-second minimum, so both replacements happen. The minimum is applied last and leaves 2
    // minutes.
    EXPECT_EQ(holdPairInBounds(number, factor, {2, tfMinutes}, {90, tfSeconds}, toSeconds), 2);
    EXPECT_EQ(number, 2);
    EXPECT_EQ(factor, tfMinutes);
    number = 90;
    factor = tfSeconds;
    // 90 seconds lies within 15 and 90 seconds, the maximum included, so nothing is replaced and
    // the call returns 0.
    EXPECT_EQ(holdPairInBounds(number, factor, {15, tfSeconds}, {90, tfSeconds}, toSeconds), 0);
}
