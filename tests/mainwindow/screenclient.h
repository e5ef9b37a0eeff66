#pragma once

// The program on a real X screen with a window manager, as a user runs it, through the workstation helper: where
// its main window is and what the window manager was told about it.
#include "annandbo.h"
#include "platform/inifile.h"
#include "platform/udpsocket.h"
#include "platform/userstore.h"
#include "startup/registryvalues.h"
#include "support/desk.h"
#include "support/dictionaryfixture.h"
#include "support/lineclient.h"
#include "support/managedscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

inline QRect rectFrom(const QString& line, const QString& name) {
    const QRegularExpressionMatch m = QRegularExpression(name + "=(-?\\d+),(-?\\d+),(\\d+),(\\d+)").match(line);
    return m.hasMatch()
               ? QRect(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt())
               : QRect();
}

// Where the main window is, as the program sees it.
struct Place {
    QRect frame;
    QRect inside;
    QRect area;
    QString cut; // the status-bar panels that show their text cut
    QString window;
    QString states; // "min", "max", both or "none"
};

inline testing::AssertionResult wholeOnTheScreen(const Place& place) {
    if (!place.frame.isValid() || place.area.isEmpty())
        return testing::AssertionFailure() << "no place reported";
    if (!place.area.contains(place.frame) || place.frame.top() < 0)
        return testing::AssertionFailure()
               << "frame " << place.frame.x() << "," << place.frame.y() << " " << place.frame.width() << "x"
               << place.frame.height() << " outside " << place.area.x() << "," << place.area.y() << " "
               << place.area.width() << "x" << place.area.height();
    return testing::AssertionSuccess();
}

class ScreenClientTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
        buildDictionaryOnce();
        ann = buildAnnAndBo(db, 20000 + qint32((QCoreApplication::applicationPid() + 4241) % 20000));
        ASSERT_GT(ann, 0);
    }

    // Opens the screen; false (the test skipped) where its tools are missing.
    bool openScreen(QSize size = {1024, 768}, bool tray = false, const QString& manager = QStringLiteral("openbox")) {
        if (const QStringList missing = ManagedScreen::missingTools(tray, manager); !missing.isEmpty())
            return false;
        screen = std::make_unique<ManagedScreen>(size, tray, manager);
        return true;
    }

    // Lines added to the workstation's profile.
    void addToProfile(const QByteArray& lines) { ASSERT_TRUE(desk.addToProfile(lines)); }
    // The start-up mode and the tray option, with the standard view's control panel and viewer opening at the start.
    void addStartOptions(int mode, bool trayOption) {
        addToProfile(QStringLiteral("StartupMode=%1\nSysTray=%2\nLoadBBOnStartup=True\nLoadCPOnStartup=True\n")
                         .arg(mode)
                         .arg(trayOption ? "True" : "False")
                         .toUtf8());
    }

    // The start-up mode in place of the one the profile has.
    void setStartupMode(int mode) {
        ASSERT_TRUE(inifile::writeString(desk.path("program") + "/Brevantix.ini", "Main", "StartupMode",
                                         QString::number(mode)));
    }

    // The program on the screen; with a window manager that answers each maximise the program asks for late.
    std::unique_ptr<LineClient> start(bool lateManager = false) {
        QProcessEnvironment env = desk.environment("127.0.0.51");
        env.insert("QT_QPA_PLATFORM", "xcb");
        env.insert("DISPLAY", screen->display());
        if (lateManager)
            env.insert("BREVANTIX_LATE_WM", QString::number(screen->managerProcess()));
        auto client = std::make_unique<LineClient>(BREVANTIX_MAINCLIENT,
                                                   QStringList{desk.path("program"), QString::number(ann)}, env);
        EXPECT_EQ(client->expect("ready", 20000), "ready");
        EXPECT_TRUE(client->stateUntil("online=1").contains("online=1"));
        return client;
    }

    static Place placeOf(LineClient& client) {
        client.send("place");
        const QString line = client.expect("place ");
        return {rectFrom(line, "frame"),
                rectFrom(line, "inside"),
                rectFrom(line, "area"),
                line.section("cut=", 1).section(' ', 0, 0),
                line.section("window=", 1).trimmed(),
                line.section("states=", 1).section(' ', 0, 0)};
    }

    // The place once the window manager has framed the window and it has stood still for longer than the program
    // waits before it fits a window brought back.
    static Place settledPlace(LineClient& client) {
        Place place = placeOf(client);
        QElapsedTimer still;
        still.start();
        for (int tries = 0; tries < 80; ++tries) {
            QThread::msleep(50);
            const Place again = placeOf(client);
            if (again.frame != place.frame || again.frame == again.inside)
                still.restart();
            else if (still.elapsed() >= 500)
                return again;
            place = again;
        }
        return place;
    }

    // Properties of a window as xprop tells them.
    QString properties(const QString& window, const QStringList& names) const {
        QString text;
        runs("xprop", QStringList{"-id", window} + names, screen->display(), &text);
        return text;
    }

    // The window's state as the window manager keeps it: "Normal", "Iconic", "Withdrawn", or "" before it has one.
    QString windowState(const QString& window) const {
        return QRegularExpression("window state: (\\w+)").match(properties(window, {"WM_STATE"})).captured(1);
    }
    // The state once it is the one expected, or the last one seen within twenty seconds (a loaded machine).
    QString stateOnceSettled(const QString& window, const QString& expected) const {
        QString state = windowState(window);
        QElapsedTimer waited;
        waited.start();
        while (state != expected && waited.elapsed() < 20000) {
            QThread::msleep(50);
            state = windowState(window);
        }
        return state;
    }
    bool maximised(const QString& window) const {
        const QString states = properties(window, {"_NET_WM_STATE"});
        return states.contains("_NET_WM_STATE_MAXIMIZED_VERT") && states.contains("_NET_WM_STATE_MAXIMIZED_HORZ");
    }

    // The size hints the window gives the window manager.
    QString sizeHints(const QString& window) const { return properties(window, {"WM_NORMAL_HINTS"}); }

    void exitProgram(std::unique_ptr<LineClient>& client) {
        client->send("exit");
        EXPECT_EQ(client->expect("bye", 10000), "bye");
        EXPECT_TRUE(client->finished(5000));
    }

    // The window layout as the last run left it in the user's values (the next run's first pass writes anew).
    QString storedLayout() {
        UserValueStore* before = setUserValueStore(&userValues);
        const QString layout = getRegWindowLayout();
        setUserValueStore(before);
        return layout;
    }
    bool storeLayout(const QString& layout) {
        UserValueStore* before = setUserValueStore(&userValues);
        const bool stored = setRegWindowLayout(layout);
        setUserValueStore(before);
        return stored;
    }

    std::unique_ptr<ManagedScreen> screen;
    BuiltDatabase db;
    Desk desk{db.path, "Ann Lee"};
    qint32 ann = 0;
    FileUserValueStore userValues{desk.path("config") + "/Varnel/Brevantix/uservalues.json"};
};

inline void PrintTo(const QPoint& point, std::ostream* out) {
    *out << point.x() << "," << point.y();
}
inline void PrintTo(const QSize& size, std::ostream* out) {
    *out << size.width() << "x" << size.height();
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}

// The standard view's windows in the main window's MDI area, in the area's coordinates.
struct Corners {
    QRect area;
    QRect table;
    QRect panel;
    QRect viewer;
};

inline Corners cornersOf(LineClient& client) {
    client.send("corners");
    const QString line = client.expect("corners ");
    return {rectFrom(line, "area"), rectFrom(line, "frmTable"), rectFrom(line, "frmControlPanel"),
            rectFrom(line, "frmBulletinBoard")};
}

// 200 twips at the virtual screen's 96 dpi: the panel's and the viewer's distance from the area's edges.
inline constexpr int kMargin = 13;

// The table at the top left, the panel at the top right and the viewer at the bottom right, none over another where
// the area has room for them apart (a window maximised on the larger screen has it).
inline void expectAtTheirCorners(const Corners& c, bool roomExpected) {
    ASSERT_FALSE(c.area.isEmpty());
    ASSERT_TRUE(c.table.isValid() && c.panel.isValid() && c.viewer.isValid()) << "all three windows open";
    EXPECT_EQ(c.table.topLeft(), QPoint(0, 0));
    EXPECT_EQ(c.panel.topRight(), QPoint(c.area.right() - kMargin, 0));
    EXPECT_EQ(c.viewer.bottomRight(), c.area.bottomRight() - QPoint(kMargin, kMargin));
    const int width = c.area.width() - kMargin;
    const int height = c.area.height() - kMargin;
    const bool room = c.table.width() + qMax(c.panel.width(), c.viewer.width()) <= width &&
                      c.panel.height() + c.viewer.height() <= height;
    EXPECT_TRUE(room || !roomExpected) << "area " << c.area.width() << "x" << c.area.height();
    if (!room)
        return;
    EXPECT_FALSE(c.table.intersects(c.panel));
    EXPECT_FALSE(c.table.intersects(c.viewer));
    EXPECT_FALSE(c.panel.intersects(c.viewer));
}

template <typename Case>
class ScreenClientTestWith : public ScreenClientTest, public testing::WithParamInterface<Case> {};
