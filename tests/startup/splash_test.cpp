/*
 * Drives frmSplash in its two modes, the start-up splash and the About box, with the dictionary
 * built and message boxes recorded instead of shown. The fixture copies the two global settings
 * objects before each test and copies them back after. It also closes the shared connection, and
 * it finds the form's labels, timers and buttons by object name. In splash mode a status timer
 * turns the label Online once gcnDatabase opens, and a close timer's delay follows
 * lngSplashScreenNumber. The About mode shows the connection state as it was when opened.
 */
#include "db/globalrecordsets.h"
#include "dictionary/fields.h"
#include "platform/boxes.h"
#include "platform/forms.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "startup/widgets/frmSplash.h"
#include "support/dictionaryfixture.h"
#include "support/sqlitefixture.h"
#include "support/textfit.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

class Splash : public testing::Test {
protected:
    void SetUp() override {
        buildDictionaryOnce();
        previousBoxes = setBoxService(&boxes);
        // The tests change these globals; the copies taken here are written back in TearDown so no
        // test sees another's settings.
        savedAdmin = gobjDBAdmin;
        savedPreferences = gobjMyPreferences;
        gobjMyPreferences.mbSplash = true;
        gobjDBAdmin.strDBName = "Front Office";
        gobjDBAdmin.strDatabaseID = "DB-42";
    }
    void TearDown() override {
        // Closes the connection some tests open, before the fixture's TempDatabase member is
        // destroyed.
        gcnDatabase.close();
        setBoxService(previousBoxes);
        gobjDBAdmin = savedAdmin;
        gobjMyPreferences = savedPreferences;
    }

    QString text(const char* name) const { return splash.findChild<QLabel*>(name)->text(); }
    QColor colour(const char* name) const {
        return splash.findChild<QLabel*>(name)->palette().color(QPalette::WindowText);
    }
    QTimer* timer(const char* name) const { return splash.findChild<QTimer*>(name); }
    QPushButton* button(const char* name) const { return splash.findChild<QPushButton*>(name); }
    void openConnection() {
        ASSERT_TRUE(database.create({"CREATE TABLE T (F LONG)"}));
        gcnDatabase.open(database.path);
    }

    frmSplash splash;
    BoxRecorder boxes;
    BoxService* previousBoxes = nullptr;
    classDBAdmin savedAdmin;
    classMyPreferences savedPreferences;
    TempDatabase database;
};

// Colours of the status label: navy while loading, green online and dark red offline.
const QColor navy(0, 0, 128), green(0, 128, 0), darkRed(192, 0, 0);

TEST_F(Splash, OffPreferenceShowsNothing) {
    gobjMyPreferences.mbSplash = false;
    splash.displaySplash();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_FALSE(timer("tmrClose")->isActive());
    EXPECT_FALSE(timer("tmrStatus")->isActive());
}

TEST_F(Splash, ShowsTheProductAndTheDatabase) {
    splash.displaySplash();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(splash.isSplashMode());
    EXPECT_TRUE(splash.windowTitle().isEmpty());
    EXPECT_EQ(text("Label1"), "Brevantix");
    EXPECT_EQ(text("lblVersion"), "Version 2.0.2");
    EXPECT_EQ(text("lblDBName"), "Front Office");
    EXPECT_EQ(text("ldlDBID"), "DB-42");
    EXPECT_EQ(text("lblStatus"), "Loading...");
    EXPECT_EQ(colour("lblStatus"), navy);
    EXPECT_FALSE(button("cmdOK")->isVisible());
    EXPECT_FALSE(button("cmdSysInfo")->isVisible());
    // The 250 ms status check is why the online test waits 400 ms: at least one tick passes after
    // the connection opens.
    EXPECT_EQ(timer("tmrStatus")->interval(), 250);
    EXPECT_TRUE(timer("tmrClose")->isActive());
    EXPECT_TRUE(forms::loaded().contains(&splash));
    EXPECT_TRUE(textsFit(&splash));
}

TEST_F(Splash, CloseDelayFollowsTheSettingWithinItsBounds) {
    struct Case {
        qint32 seconds;
        int expectedMs;
    };
    // Zero or negative seconds give the 3000 ms default. 1 to 10 seconds are used as they are,
    // times 1000. Anything above 10, up to 2000000000, is capped at 10000 ms.
    for (const Case c :
         {Case{0, 3000}, Case{-4, 3000}, Case{1, 1000}, Case{10, 10000}, Case{11, 10000}, Case{2000000000, 10000}}) {
        gobjDBAdmin.lngSplashScreenNumber = c.seconds;
        splash.displaySplash();
        EXPECT_EQ(timer("tmrClose")->interval(), c.expectedMs) << c.seconds;
    }
}

TEST_F(Splash, TurnsOnlineAndClosesByItself) {
    gobjDBAdmin.lngSplashScreenNumber = 1;
    splash.displaySplash();
    openConnection();
    QTest::qWait(400);
    EXPECT_EQ(text("lblStatus"), "Online");
    EXPECT_EQ(colour("lblStatus"), green);
    // The main window closing every window leaves the splash up.
    forms::closeAll();
    EXPECT_TRUE(splash.isVisible());
    // With a 1 second delay the close timer hides the form well inside the 3 second wait, and
    // closing also takes it off the loaded list.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !splash.isVisible(); }, 3000));
    EXPECT_FALSE(forms::loaded().contains(&splash));
}

TEST_F(Splash, AboutShowsTheConnectionStateOfItsOpening) {
    splash.displayAbout();
    EXPECT_TRUE(splash.isVisible());
    EXPECT_FALSE(splash.isSplashMode());
    EXPECT_TRUE(button("cmdOK")->isVisible());
    EXPECT_TRUE(button("cmdSysInfo")->isVisible());
    EXPECT_EQ(text("lblStatus"), "Offline");
    EXPECT_EQ(colour("lblStatus"), darkRed);
    EXPECT_TRUE(textsFit(&splash));
    openConnection();
    QTest::qWait(300);
    // The About box keeps the state it showed when opened, so a connection opened afterwards
    // leaves it Offline until displayAbout runs again.
    EXPECT_EQ(text("lblStatus"), "Offline");
    splash.displayAbout();
    EXPECT_EQ(text("lblStatus"), "Online");
    EXPECT_EQ(colour("lblStatus"), green);
    QTest::mouseClick(button("cmdOK"), Qt::LeftButton);
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(Splash, AboutTakesOverAShowingSplash) {
    gobjDBAdmin.lngSplashScreenNumber = 1;
    splash.displaySplash();
    splash.displayAbout();
    // Opening the About box over the splash stops the close timer. The 1300 ms wait outlasts the 1
    // second delay, which shows the form no longer closes itself.
    EXPECT_FALSE(timer("tmrClose")->isActive());
    QTest::qWait(1300);
    EXPECT_TRUE(splash.isVisible());
    QTest::keyClick(&splash, Qt::Key_Escape); // no keys of its own
    EXPECT_TRUE(splash.isVisible());
    // formClose is the way out here, since Escape was just shown to do nothing.
    splash.formClose();
    EXPECT_FALSE(splash.isVisible());
}

TEST_F(Splash, SystemInformationIsUnavailable) {
    splash.displayAbout();
    QTest::mouseClick(button("cmdSysInfo"), Qt::LeftButton);
    // The recorder keeps the box's text, buttons and icon instead of showing it, so all three can
    // be checked.
    ASSERT_EQ(boxes.messages.size(), 1);
    EXPECT_EQ(boxes.messages[0].text, "System Information Is Unavailable At This Time");
    EXPECT_EQ(boxes.messages[0].buttons, BoxButtons::OK);
    EXPECT_EQ(boxes.messages[0].icon, BoxIcon::None);
}

} // namespace
