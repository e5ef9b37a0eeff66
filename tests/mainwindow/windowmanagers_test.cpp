// The program under more than one window manager, each on a display of its own, as a user runs it: what the window
// manager does with the main window stays done; with the tray option on, the close box withdraws the window and one
// click on the tray icon brings it back as it was; and in every start mode the standard view's windows stand at
// their corners of the area as it is once the main window has settled, also on a screen too low for them apart.
#include "screenclient.h"

#include <QTest>

namespace {

// openbox with trayer beside it, and icewm with its own task bar and tray (the maximise also under fluxbox, metacity
// and xfwm4).
const char* const kManagers[] = {"openbox", "icewm"};

class WindowManagersTest : public ScreenClientTest {
protected:
    bool openManagedScreen(QSize size, const QString& manager) {
        if (!openScreen(size, true, manager))
            return false;
        EXPECT_TRUE(screen->managed()) << "no window manager on the virtual screen";
        EXPECT_TRUE(screen->hasTray()) << "no tray on the virtual screen";
        return true;
    }

    // Mapped: the window is on the screen, not minimised or withdrawn.
    bool mapped(const QString& window) const {
        QString info;
        runs("xwininfo", {"-id", window}, screen->display(), &info);
        return info.contains("IsViewable");
    }

    // Out of sight in the tray: unmapped, and withdrawn (the window manager has no state for it, or says
    // Withdrawn), never Iconic.
    bool withdrawn(const QString& window) const {
        const QString state = windowState(window);
        return !mapped(window) && (state.isEmpty() || state == "Withdrawn");
    }

    // A left click at the centre of the program's tray icon.
    void clickTrayIcon(LineClient& client) const {
        client.send("trayicon");
        const QRect icon = rectFrom(client.expect("trayicon "), "at");
        ASSERT_TRUE(icon.isValid()) << "the tray shows the program's icon";
        const QPoint centre = icon.center();
        ASSERT_TRUE(runs("xdotool",
                         {"mousemove", QString::number(centre.x()), QString::number(centre.y()), "click", "1"},
                         screen->display()));
    }

    // Back on the screen in the state asked, and still so once the window has stood still: no late report of the
    // window manager's takes it away again.
    void expectBack(LineClient& client, const QString& window, bool wasMaximised) const {
        const auto back = [&] {
            return mapped(window) && windowState(window) == "Normal" && maximised(window) == wasMaximised;
        };
        EXPECT_TRUE(QTest::qWaitFor(back, 20000))
            << windowState(window).toStdString() << " mapped " << mapped(window) << " maximised " << maximised(window);
        settledPlace(client);
        EXPECT_TRUE(back()) << windowState(window).toStdString() << " mapped " << mapped(window) << " maximised "
                            << maximised(window);
    }
};

enum class MaximisedBy {
    TheWindowManager,
    TheStart,
    TheTrayIcon,
    TheStartThenTheTray,
    TheStartMinimisedFirst,
    TheStartMinimisedFirstThenTheTrayIcon
};

struct MaximiseCase {
    const char* manager;
    const char* name;
    MaximisedBy by;
    QSize screen = {1024, 768};
};

void PrintTo(const MaximiseCase& c, std::ostream* out) {
    *out << c.manager << " " << c.name;
}

class MaximiseTest : public WindowManagersTest, public testing::WithParamInterface<MaximiseCase> {};

// The window manager maximises the window as its maximise button does (the window started so, maybe minimised first
// for the unread notes and brought back by the task bar or the tray icon, or came back so from the tray); the program,
// which hears of the new size before it hears of the new state, leaves the window as the window manager made it.
// Unmaximised, the window comes back at the size and place a normal start gives it, whole on the screen: the program
// asked nothing of the maximised window's size or place, mapped no window at its maximised size, which a window manager
// (icewm) would keep as its normal size, and fitted its normal place before it asked for the maximise.
TEST_P(MaximiseTest, AMaximisedWindowStaysSoAndUnmaximisedComesBackAsItWas) {
    const MaximiseCase& c = GetParam();
    if (!openManagedScreen(c.screen, c.manager))
        GTEST_SKIP() << "not installed: " << c.manager << " or its tools";
    const bool atStart = c.by != MaximisedBy::TheWindowManager && c.by != MaximisedBy::TheTrayIcon;
    const bool throughTheTray = c.by == MaximisedBy::TheTrayIcon || c.by == MaximisedBy::TheStartThenTheTray;
    const bool minimisedFirst =
        c.by == MaximisedBy::TheStartMinimisedFirst || c.by == MaximisedBy::TheStartMinimisedFirstThenTheTrayIcon;
    const bool trayOption = throughTheTray || c.by == MaximisedBy::TheStartMinimisedFirstThenTheTrayIcon;
    addToProfile(trayOption ? "StartupMode=0\nSysTray=True\n" : "StartupMode=0\n");
    auto client = start();
    const Place normal = settledPlace(*client);
    ASSERT_EQ(normal.states, "none");
    ASSERT_TRUE(wholeOnTheScreen(normal));
    if (atStart) {
        if (minimisedFirst) {
            client->send("notes 3 0");
            ASSERT_EQ(client->expect("notes stored", 20000), "notes stored");
        }
        exitProgram(client);
        setStartupMode(2);
        client = start();
    }
    const QString window = placeOf(*client).window;
    const auto maximise = [&](const char* how, const char* states) {
        ASSERT_TRUE(runs("wmctrl", {"-i", "-r", window, "-b", QString(how) + ",maximized_vert,maximized_horz"},
                         screen->display()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return placeOf(*client).states == states; }, 20000))
            << "the program heard of it";
    };
    if (minimisedFirst) {
        // "Yes" to the unread notes: minimised while they open, and brought back by the task bar or by the program
        // itself (its tray icon).
        ASSERT_EQ(stateOnceSettled(window, "Iconic"), "Iconic");
        if (c.by == MaximisedBy::TheStartMinimisedFirst) {
            ASSERT_TRUE(runs("xdotool", {"windowactivate", "--sync", window}, screen->display()));
        } else {
            clickTrayIcon(*client);
        }
    }
    if (atStart) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return maximised(window); }, 20000));
    } else {
        maximise("add", "max");
    }
    if (throughTheTray) {
        settledPlace(*client);
        ASSERT_TRUE(runs("wmctrl", {"-i", "-c", window}, screen->display()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return withdrawn(window); }, 20000));
        clickTrayIcon(*client);
        expectBack(*client, window, true);
    }
    const Place after = settledPlace(*client);
    EXPECT_EQ(windowState(window), "Normal");
    EXPECT_TRUE(maximised(window));
    EXPECT_EQ(after.states, "max");

    maximise("remove", "none");
    const Place back = settledPlace(*client);
    EXPECT_FALSE(maximised(window));
    EXPECT_TRUE(wholeOnTheScreen(back));
    EXPECT_EQ(back.inside.size(), normal.inside.size());
    EXPECT_EQ(back.frame, normal.frame);
    exitProgram(client);
}

std::vector<MaximiseCase> maximiseCases() {
    std::vector<MaximiseCase> cases;
    // fluxbox maximises in more than one step, and reports the state before its last.
    for (const char* manager : {"openbox", "icewm", "fluxbox"}) {
        cases.push_back({manager, "ByTheWindowManager", MaximisedBy::TheWindowManager});
        cases.push_back({manager, "AtTheStart", MaximisedBy::TheStart});
        cases.push_back({manager, "BackFromTheTray", MaximisedBy::TheTrayIcon});
    }
    // metacity empties the state of a window that is away; icewm puts a window too low for the screen partly off it.
    cases.push_back({"metacity", "BackFromTheTray", MaximisedBy::TheTrayIcon});
    cases.push_back({"icewm", "AtTheStartOnALowScreen", MaximisedBy::TheStart, {1024, 600}});
    for (const char* manager : {"openbox", "icewm", "metacity"})
        cases.push_back({manager, "AtTheStartThenBackFromTheTray", MaximisedBy::TheStartThenTheTray});
    for (const char* manager : {"icewm", "xfwm4"})
        cases.push_back({manager, "AtTheStartMinimisedFirst", MaximisedBy::TheStartMinimisedFirst});
    // Brought back by the program itself: on a screen too low for the window, one maximised the moment it comes back
    // would keep a normal place that is not fitted to the screen (icewm keeps the size a window has when it comes
    // back as its normal size).
    for (const char* manager : {"icewm", "openbox"})
        cases.push_back({manager,
                         "AtTheStartMinimisedFirstBackByTheTrayIconOnALowScreen",
                         MaximisedBy::TheStartMinimisedFirstThenTheTrayIcon,
                         {1024, 600}});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Managers, MaximiseTest, testing::ValuesIn(maximiseCases()),
                         [](const testing::TestParamInfo<MaximiseCase>& info) {
                             return std::string(info.param.manager) + info.param.name;
                         });

// The state a window layout records for a window ("NAME|STATE|..."), or "" where it records none.
QString storedStateOf(const QString& layout, const QString& name) {
    for (const QString& entry : layout.split(u'%')) {
        const QStringList fields = entry.split(u'|');
        if (fields.value(0) == name)
            return fields.value(1);
    }
    return {};
}

// fluxbox's own maximise command (its title-bar button, Alt+F10) removes the window's state whole as it
// unmaximises: the program hears that the window is normal again, the tray brings it back normal, and the layout
// stored at the end says normal.
TEST_F(WindowManagersTest, UnmaximisedByFluxboxsOwnCommandTheWindowIsNormalAgain) {
    if (!openManagedScreen({1024, 768}, "fluxbox"))
        GTEST_SKIP() << "not installed: fluxbox or its tools";
    addToProfile("StartupMode=0\nSysTray=True\n");
    auto client = start();
    const Place normal = settledPlace(*client);
    ASSERT_EQ(normal.states, "none");
    const QString window = normal.window;
    // The command acts on the window fluxbox has focused: the window is active before the key goes, and the key
    // goes again where a loaded machine gave the focus elsewhere meanwhile.
    const auto toggleMaximise = [&](bool maximise, const char* states) {
        bool toggled = false;
        for (int attempt = 0; attempt < 3 && !toggled; ++attempt) {
            ASSERT_TRUE(runs("xdotool", {"windowactivate", "--sync", window, "key", "alt+F10"}, screen->display()));
            toggled = QTest::qWaitFor([&] { return maximised(window) == maximise; }, 8000);
        }
        ASSERT_TRUE(toggled);
        EXPECT_TRUE(QTest::qWaitFor([&] { return placeOf(*client).states == states; }, 20000))
            << "the program heard of it";
        settledPlace(*client);
    };
    ASSERT_NO_FATAL_FAILURE(toggleMaximise(true, "max"));
    ASSERT_NO_FATAL_FAILURE(toggleMaximise(false, "none"));
    EXPECT_EQ(placeOf(*client).frame, normal.frame);

    ASSERT_TRUE(runs("wmctrl", {"-i", "-c", window}, screen->display()));
    ASSERT_TRUE(QTest::qWaitFor([&] { return withdrawn(window); }, 20000));
    clickTrayIcon(*client);
    expectBack(*client, window, false);
    EXPECT_EQ(settledPlace(*client).frame, normal.frame);
    exitProgram(client);
    EXPECT_EQ(storedStateOf(storedLayout(), "frmMain"), QStringLiteral("0"));
}

enum class Comes { Normal, Maximised, FromTheTaskBar, FromTheTray };

struct StartCase {
    const char* manager;
    const char* name;
    int mode;
    bool trayOption;
    Comes comes;
};

void PrintTo(const StartCase& c, std::ostream* out) {
    *out << c.manager << " " << c.name;
}

class StartModeTest : public WindowManagersTest, public testing::WithParamInterface<StartCase> {};

// At 1024 x 600 the main window is too low for its frame: the window manager places it, the program fits it, and
// the standard view's windows take their corners of the area as that leaves it. With the tray option on, the close
// box withdraws the window, and one click on the tray icon brings it back, twice over, as it was.
TEST_P(StartModeTest, TheWindowComesBackAsItWasWithTheStartWindowsAtTheirCorners) {
    const StartCase& c = GetParam();
    if (!openManagedScreen({1024, 600}, c.manager))
        GTEST_SKIP() << "not installed: " << c.manager << " or its tools";
    addStartOptions(c.mode, c.trayOption);
    auto client = start();
    const QString window = placeOf(*client).window;
    if (c.comes == Comes::FromTheTaskBar) {
        ASSERT_EQ(stateOnceSettled(window, "Iconic"), "Iconic");
        ASSERT_TRUE(runs("xdotool", {"windowactivate", "--sync", window}, screen->display()));
    } else if (c.comes == Comes::FromTheTray) {
        ASSERT_TRUE(QTest::qWaitFor([&] { return withdrawn(window); }, 20000));
        clickTrayIcon(*client);
    }
    // A start minimised comes back in the state of the profile load: maximised.
    const bool wasMaximised = c.comes == Comes::Maximised || c.comes == Comes::FromTheTray;
    expectBack(*client, window, wasMaximised);
    // A maximised window is as the window manager made it (icewm keeps its side borders off the screen).
    if (!wasMaximised) {
        EXPECT_TRUE(wholeOnTheScreen(settledPlace(*client)));
    }
    expectAtTheirCorners(cornersOf(*client), false);
    if (c.comes == Comes::FromTheTaskBar)
        return exitProgram(client);

    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        // The close box, as the window manager's own close asks it.
        ASSERT_TRUE(runs("wmctrl", {"-i", "-c", window}, screen->display()));
        EXPECT_TRUE(QTest::qWaitFor([&] { return withdrawn(window); }, 20000)) << windowState(window).toStdString();
        // Still so a while later: no late answer of the window manager's made it Iconic meanwhile.
        QTest::qWait(1000);
        EXPECT_TRUE(withdrawn(window)) << windowState(window).toStdString();
        clickTrayIcon(*client);
        expectBack(*client, window, wasMaximised);
        expectAtTheirCorners(cornersOf(*client), false);
    }
    exitProgram(client);
}

std::vector<StartCase> startCases() {
    std::vector<StartCase> cases;
    for (const char* manager : kManagers) {
        cases.push_back({manager, "Normal", 0, true, Comes::Normal});
        cases.push_back({manager, "Maximised", 2, true, Comes::Maximised});
        cases.push_back({manager, "MinimisedFromTheTaskBar", 1, false, Comes::FromTheTaskBar});
        cases.push_back({manager, "MinimisedToTheTray", 1, true, Comes::FromTheTray});
    }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Modes, StartModeTest, testing::ValuesIn(startCases()),
                         [](const testing::TestParamInfo<StartCase>& info) {
                             return std::string(info.param.manager) + info.param.name;
                         });

} // namespace
