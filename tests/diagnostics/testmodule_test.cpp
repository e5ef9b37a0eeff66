/*
 * Drives the test-module engine through a recording action stub: checkStartEntries validates the
 * entry texts, start sets the command timer and the one-minute countdown, tickCommand runs one
 * ticked action, and tickMinute counts down to a stop. Each test runs logged in at level 2 with
 * debug on and the random source seeded, so draws repeat from run to run.
 */
#include "support/connecteddatabase.h"

#include "diagnostics/testmodule.h"
#include "platform/boxes.h"
#include "platform/random.h"
#include "session/classMyPreferences.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Records the actions the engine runs; `during` runs inside each.
class RecordedActions : public TestModuleActions {
public:
    QList<int> ran;
    // Runs after the index is recorded and before the outcome is returned, so a test can reenter
    // the engine from inside an action.
    std::function<void(int)> during;
    ActionOutcome outcome = ActionOutcome::Done;
    ActionOutcome run(int intIndex) override {
        ran << intIndex;
        if (during)
            during(intIndex);
        return outcome;
    }
};

// Starts need a full administrator by the session's level and the stored one.
class TestModuleEngine : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        // Level 2 is the full administrator level; the rights test shows levels 1 and 0 refused.
        logIn(addUser("Ann", "Lee", 2), "Ann Lee", 2);
        gobjMyPreferences.mbEnableDebug = true;
        random_source::seed(7);
    }
    RecordedActions actions;
    TestModule module{actions};
};

// The cases show the order of checks: with both entries empty only the frequency message appears,
// and the ticked-action check comes last with no entry to focus.
TEST_F(TestModuleEngine, StartChecksComeInTheirOrderAndNumbersAreChecked) {
    using Entry = StartRefusal::Entry;
    const QString frequencyRange = "Command frequency must be between .001 and 60 seconds.";
    const QString durationRange = "the test duration must be between 1 and 10080 minutes.";
    struct Case {
        QString frequency, duration;
        bool ticked;
        QString text; // "" passes
        Entry focus;
    };
    // Out-of-range, non-numeric and partial-exponent texts share one range message, while spaces
    // around a valid number are accepted, as " 60 " passes and " two " does not.
    const Case cases[] = {
        {"", "", false, "Please specify command frequency.", Entry::Frequency},
        {"0.0009", "5", true, frequencyRange, Entry::Frequency},
        {"60.5", "5", true, frequencyRange, Entry::Frequency},
        {"abc", "5", true, frequencyRange, Entry::Frequency},
        {"1e", "5", true, frequencyRange, Entry::Frequency},
        {"0.001", "", true, "Please specify test duration.", Entry::Duration},
        {"1", "0.5", true, durationRange, Entry::Duration},
        {"1", "10081", true, durationRange, Entry::Duration},
        {"1", " two ", true, durationRange, Entry::Duration},
        {"60", "10080", false, "You must turn on at least one action.", Entry::None},
        {"0.001", "1", true, "", Entry::None},
        {" 60 ", "10080", true, "", Entry::None},
    };
    for (const Case& c : cases) {
        const std::optional<StartRefusal> refused = checkStartEntries(c.frequency, c.duration, c.ticked);
        EXPECT_EQ(refused ? refused->strText : QString(), c.text)
            << c.frequency.toStdString() << " " << c.duration.toStdString();
        if (refused) {
            EXPECT_EQ(refused->focus, c.focus) << c.frequency.toStdString() << " " << c.duration.toStdString();
        }
    }
}

// Worked values: 0.0125 s is 12.5 ms and rounds to 12, and 2.5 and 3.5 minutes round to 2 and 4,
// each to its even neighbour; 0.001 s and 60 s give exactly 1 and 60000 ms.
TEST_F(TestModuleEngine, StartSetsTheTimersFromTheEntriesRoundingHalvesToEven) {
    module.setTicked(22, true);
    struct Case {
        QString frequency, duration;
        int intervalMs;
        qint32 minutes;
    };
    // start is called again on an engine that is already running, and each call resets the timers
    // without a refusal.
    for (const Case& c :
         {Case{"0.001", "2.5", 1, 2}, Case{"60", "3.5", 60000, 4}, Case{"0.0125", "10080", 12, 10080}}) {
        EXPECT_FALSE(module.start(c.frequency, c.duration));
        EXPECT_TRUE(module.isRunning());
        EXPECT_EQ(module.commandTimer().interval(), c.intervalMs);
        EXPECT_EQ(module.durationTimer().interval(), 60000);
        EXPECT_EQ(module.minutesLeft(), c.minutes);
    }
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(TestModuleEngine, OnlyAFullAdministratorInDebugModeStartsATest) {
    module.setTicked(0, true);
    // Each pair breaks one half of the rule: debug off at level 2, then debug on at levels 1 and
    // 0.
    for (auto [debug, admin] : {std::pair{false, 2}, std::pair{true, 1}, std::pair{true, 0}}) {
        gobjMyPreferences.mbEnableDebug = debug;
        gobjMyPreferences.intAdmin = admin;
        const std::optional<StartRefusal> refused = module.start("1", "1");
        ASSERT_TRUE(refused);
        EXPECT_EQ(refused->strText, kTestRightsText);
        EXPECT_FALSE(module.isRunning());
    }
    // Each refusal also shows a box, so three refusals give three identical texts.
    EXPECT_EQ(boxes.texts(), QStringList(3, kTestRightsText));
    EXPECT_EQ(boxes.messages.value(0).icon, BoxIcon::Exclamation);
}

TEST_F(TestModuleEngine, TheCountDownStopsTheTestAndStopAlwaysReportsStopped) {
    QSignalSpy stopped(&module, &TestModule::stopped);
    module.setTicked(0, true);
    // With a two-minute duration the first minute tick leaves the test running; the second ends
    // it, stops the countdown timer and emits stopped once.
    ASSERT_FALSE(module.start("1", "2"));
    module.tickMinute();
    EXPECT_TRUE(module.isRunning());
    EXPECT_EQ(stopped.count(), 0);
    module.tickMinute();
    EXPECT_FALSE(module.isRunning());
    EXPECT_FALSE(module.durationTimer().isActive());
    EXPECT_EQ(stopped.count(), 1);
    // stop emits stopped even after the countdown has already ended the test.
    module.stop();
    EXPECT_EQ(stopped.count(), 2);
}

TEST_F(TestModuleEngine, ATickIsIdleWithNoActionTickedOrWhileTheLastActionRuns) {
    module.tickCommand();
    EXPECT_TRUE(actions.ran.isEmpty());
    EXPECT_EQ(module.counts().idleTicks, 1);

    module.setTicked(3, true);
    // The senders let timers run while they announce: a tick that comes inside an action waits.
    actions.during = [this](int) { module.tickCommand(); };
    // The inner tick arrives while action 3 is running, so it runs nothing and becomes the second
    // idle tick; the outer tick still records one completed run.
    module.tickCommand();
    EXPECT_EQ(actions.ran, QList<int>{3});
    EXPECT_EQ(module.counts().idleTicks, 2);
    EXPECT_EQ(module.counts().done[3], 1);

    actions.during = nullptr;
    actions.outcome = ActionOutcome::Failed;
    module.tickCommand();
    EXPECT_EQ(module.counts().failed[3], 1);
}

TEST_F(TestModuleEngine, TheDrawPicksTickedActionsOnlyTheEndsHalfAsOftenAndASeedRepeatsIt) {
    module.setAllTicked(true);
    std::array<int, kTestActionCount> drawn{};
    QList<int> first;
    // The ends weigh half: 24 middle actions at full weight plus two halves make 25 units, so of
    // 52000 draws each middle action expects 52000 / 25 = 2080 and each end 1040.
    for (int i = 0; i < 52000; ++i) {
        const int n = module.drawAction();
        ++drawn[size_t(n)];
        if (i < 50)
            first << n;
    }
    for (int n = 1; n < kTestActionCount - 1; ++n)
        EXPECT_NEAR(drawn[size_t(n)], 2080, 250) << n;
    EXPECT_NEAR(drawn[0], 1040, 200);
    EXPECT_NEAR(drawn[25], 1040, 200);

    // Reseeding with the fixture's seed replays the same first 50 draws.
    random_source::seed(7);
    QList<int> again;
    for (int i = 0; i < 50; ++i)
        again << module.drawAction();
    EXPECT_EQ(again, first);

    module.setAllTicked(false);
    module.setTicked(25, true);
    module.setTicked(4, true);
    for (int i = 0; i < 200; ++i)
        EXPECT_TRUE(QList<int>({4, 25}).contains(module.drawAction()));
    module.setAllTicked(false);
    EXPECT_EQ(module.drawAction(), -1);
}

TEST(TestActionCaptions, TheTableNamesEveryAction) {
    EXPECT_EQ(testActionCaption(0), "Form Refresh");
    EXPECT_EQ(testActionCaption(14), "Group Member Add");
    EXPECT_EQ(testActionCaption(25), "Edit VS");
    // Index 26 is past the last action and yields an empty caption.
    EXPECT_EQ(testActionCaption(26), "");
}

} // namespace
