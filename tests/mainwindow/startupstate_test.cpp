// The main window opens in the state its start-up mode gives (normal, minimised, maximised, or in the tray where
// the desktop has one), asks the window manager for no place, and wherever it opens or is brought back it is
// whole on the work area with every count panel readable where the screen has room. The windows its standard view
// opened meanwhile stand at their corners of the area it comes on the screen with, and the stored layout says so.
#include "screenclient.h"

#include <QTest>

namespace {

// The place the stored layout records for a window ("NAME|STATE|TOP|LEFT|..."), in twips.
QPoint storedPlace(const QString& layout, const QString& name) {
    for (const QString& entry : layout.split(u'%')) {
        const QStringList fields = entry.split(u'|');
        if (fields.value(0) == name && fields.size() >= 4)
            return {fields[3].toInt(), fields[2].toInt()};
    }
    return {-1, -1};
}

constexpr QSize kSmall{1024, 768};
constexpr QSize kLarge{1280, 1024};

enum class Opens { Normal, Iconic, Maximised, InTray };

struct StartupStateCase {
    const char* name;
    int mode;
    bool trayOption; // the profile's SysTray
    bool tray;       // the desktop has a tray
    QSize screen;
    Opens opens;
    // The window manager answers each maximise the program asks for late (a loaded machine).
    bool lateManager = false;
};

void PrintTo(const StartupStateCase& c, std::ostream* out) {
    *out << c.name;
}

using StartupStateTest = ScreenClientTestWith<StartupStateCase>;

TEST_P(StartupStateTest, OpensInItsStartupModeAndComesBackWholeAndReadableWithItsWindowsAtTheirCorners) {
    const StartupStateCase& c = GetParam();
    if (!openScreen(c.screen, c.tray))
        GTEST_SKIP() << "not installed: " << ManagedScreen::missingTools(c.tray).join(", ").toStdString();
    ASSERT_TRUE(screen->managed()) << "no window manager on the virtual screen";
    ASSERT_EQ(screen->hasTray(), c.tray);
    addStartOptions(c.mode, c.trayOption);
    auto client = start(c.lateManager);
    const QString window = placeOf(*client).window;

    // A window living in the tray has never been mapped: the window manager keeps no state for it.
    const char* expected[] = {"Normal", "Iconic", "Normal", ""};
    EXPECT_EQ(stateOnceSettled(window, expected[int(c.opens)]), expected[int(c.opens)]);
    if (c.opens == Opens::Maximised) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return maximised(window); }, 20000));
    } else {
        EXPECT_FALSE(maximised(window));
    }
    EXPECT_FALSE(sizeHints(window).contains("specified location")) << sizeHints(window).toStdString();
    if (c.opens == Opens::Iconic) {
        // As a task bar or the window list brings it back.
        ASSERT_TRUE(runs("xdotool", {"windowactivate", "--sync", window}, screen->display()));
    } else if (c.opens == Opens::InTray) {
        client->send("trayclick");
        ASSERT_EQ(client->expect("tray"), "tray clicked");
    }
    EXPECT_EQ(stateOnceSettled(window, "Normal"), "Normal");
    // Back from the tray in the state of the profile load: maximised.
    const bool backMaximised = c.opens == Opens::Maximised || c.opens == Opens::InTray;
    if (backMaximised) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return maximised(window); }, 20000));
    }
    const Place back = settledPlace(*client);
    // The frame of a maximised window may be told with the borders it had in normal state for a while.
    if (backMaximised) {
        EXPECT_TRUE(back.area.contains(back.inside))
            << testing::PrintToString(back.inside) << " outside " << testing::PrintToString(back.area);
    } else {
        EXPECT_TRUE(wholeOnTheScreen(back));
    }
    EXPECT_EQ(back.cut, "") << "the screen has room for every panel";
    const Corners corners = cornersOf(*client);
    expectAtTheirCorners(corners, backMaximised && c.screen == kLarge);

    exitProgram(client);
    const QString layout = storedLayout();
    const std::pair<const char*, QRect> windows[] = {
        {"frmTable", corners.table}, {"frmControlPanel", corners.panel}, {"frmBulletinBoard", corners.viewer}};
    for (const auto& [name, frame] : windows)
        EXPECT_EQ(storedPlace(layout, name), frame.topLeft() * 15) << name << " in " << layout.toStdString();
}

// "Yes" to the unread messages at the start minimises the window while they open; brought back, it is whole and
// readable.
TEST_F(ScreenClientTest, TheWindowMinimisedForTheUnreadMessagesComesBackWholeAndReadable) {
    if (!openScreen())
        GTEST_SKIP() << "not installed: " << ManagedScreen::missingTools().join(", ").toStdString();
    addToProfile("StartupMode=0\n");
    auto client = start();
    client->send("notes 3 0");
    ASSERT_EQ(client->expect("notes stored", 20000), "notes stored");
    exitProgram(client);

    client = start();
    const QString window = placeOf(*client).window;
    EXPECT_EQ(stateOnceSettled(window, "Iconic"), "Iconic");
    ASSERT_TRUE(runs("xdotool", {"windowactivate", "--sync", window}, screen->display()));
    EXPECT_EQ(stateOnceSettled(window, "Normal"), "Normal");
    const Place back = settledPlace(*client);
    EXPECT_TRUE(wholeOnTheScreen(back));
    EXPECT_EQ(back.cut, "");
    exitProgram(client);
}

// Tray option on and a tray: a maximised window (in mode Maximized, or maximised by the user) closed by its close box
// stays hidden in the tray, and the tray brings it back maximised.
using ClosedToTheTrayTest = ScreenClientTestWith<bool>;

TEST_P(ClosedToTheTrayTest, AMaximisedWindowStaysInTheTrayAndComesBackMaximised) {
    const bool byTheUser = GetParam();
    if (!openScreen(kSmall, true))
        GTEST_SKIP() << "not installed: " << ManagedScreen::missingTools(true).join(", ").toStdString();
    ASSERT_TRUE(screen->hasTray());
    addToProfile(byTheUser ? "StartupMode=0\nSysTray=True\n" : "StartupMode=2\nSysTray=True\n");
    auto client = start();
    // Framed and still, so that the title bar is where the clicks go.
    const Place place = settledPlace(*client);
    // A double click on the title bar; tried again while the window manager took its two clicks for two single
    // ones (a loaded machine may hold the second back for longer than its double-click time).
    bool doubleClicked = !byTheUser;
    for (int tries = 0; !doubleClicked && tries < 3; ++tries) {
        const QPoint title(place.frame.center().x(), (place.frame.top() + place.inside.top()) / 2);
        ASSERT_TRUE(runs("xdotool",
                         {"mousemove", "--sync", QString::number(title.x()), QString::number(title.y()), "click",
                          "--repeat", "2", "--delay", "100", "1"},
                         screen->display()));
        doubleClicked = QTest::qWaitFor([&] { return maximised(place.window); }, 10000);
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return maximised(place.window); }, 20000));
    // The close box, as the window manager's own close asks it (keys would go to whichever window has the focus
    // when they arrive).
    ASSERT_TRUE(runs("wmctrl", {"-i", "-c", place.window}, screen->display()));
    const auto hidden = [&] {
        const QString state = windowState(place.window);
        return state == "Withdrawn" || state == "";
    };
    EXPECT_TRUE(QTest::qWaitFor(hidden, 20000)) << windowState(place.window).toStdString();
    placeOf(*client); // the program has handled the close
    EXPECT_TRUE(hidden()) << "came back: " << windowState(place.window).toStdString();
    client->send("trayclick");
    ASSERT_EQ(client->expect("tray"), "tray clicked");
    EXPECT_EQ(stateOnceSettled(place.window, "Normal"), "Normal");
    EXPECT_TRUE(QTest::qWaitFor([&] { return maximised(place.window); }, 20000));
    exitProgram(client);
}

INSTANTIATE_TEST_SUITE_P(MaximisedBy, ClosedToTheTrayTest, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "TheUser" : "ModeMaximized");
                         });

INSTANTIATE_TEST_SUITE_P(
    Modes, StartupStateTest,
    testing::Values(StartupStateCase{"Normal", 0, true, false, kSmall, Opens::Normal},
                    StartupStateCase{"NormalLarge", 0, true, false, kLarge, Opens::Normal},
                    StartupStateCase{"MinimisedWithoutATray", 1, true, false, kSmall, Opens::Iconic},
                    StartupStateCase{"MinimisedWithoutATrayLarge", 1, true, false, kLarge, Opens::Iconic},
                    StartupStateCase{"MinimisedTrayOptionOff", 1, false, true, kSmall, Opens::Iconic},
                    StartupStateCase{"MinimisedToTheTray", 1, true, true, kSmall, Opens::InTray},
                    StartupStateCase{"MinimisedToTheTrayLarge", 1, true, true, kLarge, Opens::InTray},
                    StartupStateCase{"Maximised", 2, true, false, kSmall, Opens::Maximised},
                    StartupStateCase{"MaximisedLarge", 2, true, true, kLarge, Opens::Maximised},
                    StartupStateCase{"MinimisedToTheTrayLateManager", 1, true, true, kLarge, Opens::InTray, true},
                    StartupStateCase{"MaximisedLateManager", 2, true, true, kLarge, Opens::Maximised, true}),
    [](const testing::TestParamInfo<StartupStateCase>& info) { return std::string(info.param.name); });

} // namespace
