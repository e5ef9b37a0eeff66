// The program on a real X screen with a window manager, as a user runs it: started, its window moved, ended by
// Exit or by a signal, and started again. The window opens where the window manager puts a new window, whole on
// the screen, and asks for no place of its own, whatever place the stored window layout holds.
#include "screenclient.h"

#include <QProcess>
#include <csignal>

namespace {

class WindowPlaceTest : public ScreenClientTest {
protected:
    void SetUp() override {
        ScreenClientTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (!openScreen())
            GTEST_SKIP() << "not installed: " << ManagedScreen::missingTools().join(", ").toStdString();
        ASSERT_TRUE(screen->managed()) << "no window manager on the virtual screen";
        addToProfile("StartupMode=0\n");
    }

    // As a user drags it: the window manager moves the frame, the inside goes with it.
    void moveFrameTo(const Place& place, const QPoint& corner) const {
        const QPoint inside = corner + (place.inside.topLeft() - place.frame.topLeft());
        ASSERT_TRUE(runs(
            "xdotool", {"windowmove", "--sync", place.window, QString::number(inside.x()), QString::number(inside.y())},
            screen->display()));
    }
};

// Moved to each corner in turn and ended by Exit and by a signal in turn, the window opens at the window manager's
// place for a new window every time, whatever place the stored layout holds; the layout still stores where the
// window was left.
TEST_F(WindowPlaceTest, EveryStartOpensWhereTheWindowManagerPutsItWholeOnTheScreen) {
    // A layout from an earlier version, with a place on the screen where the window fits.
    ASSERT_TRUE(storeLayout("frmMain|0|4500|3000%frmTable|0|600|900|1|LastFirst|Ascending"));
    auto client = start();
    const Place first = settledPlace(*client);
    ASSERT_TRUE(wholeOnTheScreen(first));
    EXPECT_EQ(first.area, QRect(0, 0, 1024, 768));
    EXPECT_FALSE(sizeHints(first.window).contains("specified location"));
    EXPECT_EQ(first.cut, "") << "a new user's counts show whole";
    const QSize frame = first.frame.size();
    const QPoint corners[] = {QPoint(1024, 768) - QPoint(frame.width(), frame.height()), QPoint(0, 0),
                              QPoint(0, 768 - frame.height()), QPoint(1024 - frame.width(), 0)};
    int run = 0;
    for (const QPoint& corner : corners) {
        SCOPED_TRACE("run " + std::to_string(++run));
        moveFrameTo(settledPlace(*client), corner);
        const Place left = settledPlace(*client);
        EXPECT_EQ(left.frame.topLeft(), corner);
        if (run % 2) {
            client->send("exit");
        } else {
            ASSERT_TRUE(client->signal(SIGTERM));
        }
        EXPECT_EQ(client->expect("bye", 10000), "bye");
        ASSERT_TRUE(client->finished(5000));

        const QString layout = storedLayout();
        EXPECT_TRUE(
            layout.startsWith(QString("frmMain|0|%1|%2").arg(left.frame.top() * 15).arg(left.frame.left() * 15)))
            << layout.toStdString();

        client = start();
        const Place opened = settledPlace(*client);
        EXPECT_TRUE(wholeOnTheScreen(opened));
        EXPECT_EQ(opened.frame, first.frame) << "left at " << corner.x() << "," << corner.y();
        EXPECT_EQ(opened.cut, "");
        const QString hints = sizeHints(opened.window);
        EXPECT_TRUE(hints.contains("WM_NORMAL_HINTS")) << hints.toStdString();
        EXPECT_FALSE(hints.contains("specified location")) << hints.toStdString();
    }
    exitProgram(client);
}

// With four-digit counts in the status bar the window still fits the screen, also when it opens with them (then
// minimised, the notes open, until the user brings it back); its count panels give way.
TEST_F(WindowPlaceTest, BigCountsKeepTheWindowOnTheScreen) {
    auto client = start();
    client->send("notes 1100 0");
    ASSERT_EQ(client->expect("notes stored", 20000), "notes stored");
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        ASSERT_TRUE(client->stateUntil("notes=1100 Note(s): 1100 unread").contains("1100 unread"));
        ASSERT_TRUE(runs("xdotool", {"windowactivate", "--sync", placeOf(*client).window}, screen->display()));
        EXPECT_TRUE(wholeOnTheScreen(settledPlace(*client)));
        exitProgram(client);
        if (run == 1)
            client = start();
    }
}

} // namespace
