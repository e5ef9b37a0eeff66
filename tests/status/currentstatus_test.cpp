/*
 * Tests the Current Status texts: the plain helpers for uptime, admin level, value colour and
 * database type, the line lists each tab of the dialog shows, and frmCurrentStatus itself online
 * and offline. The CurrentStatus fixture runs on a connected database with known preference and
 * admin values. It clears status watches before and after, so counts start at zero. valueOf finds
 * a line's value by label and gives "(no line)" when there is none, which tells a missing line
 * from an empty value.
 */
#include "db/dbconnection.h"
#include "net/token.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainsession.h"
#include "status/currentstatus.h"
#include "status/statuswatches.h"
#include "status/widgets/frmCurrentStatus.h"
#include "support/connecteddatabase.h"
#include "support/textfit.h"
#include "toolkit/widgets/listgrid.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTabWidget>
#include <sqlite3.h>

namespace {

QString valueOf(const QList<StatusLine>& lines, const QString& label) {
    for (const StatusLine& line : lines)
        if (line.label == label)
            return line.value;
    return "(no line)";
}

TEST(CurrentStatusTexts, UptimeLevelsAndColours) {
    const QDateTime start(QDate(2024, 3, 4), QTime(9, 0, 59));
    const QString startText = "03/04/2024 09:00:59 AM";
    EXPECT_EQ(getSessionUptime(startText, start.addSecs(59 * 60)), "0 Days   0 Hrs.   59 Min.");
    EXPECT_EQ(getSessionUptime(startText, start.addSecs(1440 * 60)), "1 Days   0 Hrs.   0 Min.");
    EXPECT_EQ(getSessionUptime(startText, start.addSecs(1501 * 60)), "1 Days   1 Hrs.   1 Min.");
    // Minutes count boundaries crossed, not whole minutes elapsed: two seconds after 09:00:59
    // passes 09:01, so one minute shows.
    EXPECT_EQ(getSessionUptime(startText, start.addSecs(2)), "0 Days   0 Hrs.   1 Min.") << "boundaries passed";
    // An empty start text means no session and shows Offline; text that is no date gives an empty
    // result.
    EXPECT_EQ(getSessionUptime("", start), "Offline");
    EXPECT_EQ(getSessionUptime("soon", start), "");

    EXPECT_EQ(adminLevelText(0), "None");
    EXPECT_EQ(adminLevelText(2), "Full Admin");
    EXPECT_EQ(adminLevelText(3), "<unkown status>");
    EXPECT_EQ(valueColour("<unkown status>"), ValueColour::Red);
    EXPECT_EQ(valueColour("Enabled"), ValueColour::Green);
    // Only the exact texts turn red or green: a different spelling, "0" or lower-case enabled all
    // stay blue.
    for (const char* blue : {"", "<unknown status>", "0", "enabled"})
        EXPECT_EQ(valueColour(blue), ValueColour::Blue) << blue;
    EXPECT_EQ(databaseTypeText(), QString("SQLite ") + sqlite3_libversion());
}

class CurrentStatus : public ConnectedDatabase {
protected:
    void SetUp() override {
        ConnectedDatabase::SetUp();
        clearStatusWatches();
        gobjMyPreferences.strDbLocation = db.path;
        gobjMyPreferences.mbAutoDelete = true;
        gobjMyPreferences.lngAutoDeleteNumber = 2;
        gobjMyPreferences.intAutoDeleteFactor = 5;
        // Size settings are in thousands of bytes, so 1000 here shows as 1000000. The log path
        // names no file, so its current size shows 0.
        gobjMyPreferences.lngMaxLogFileSize = 1000;
        gobjMyPreferences.strLogFilePath = db.dir.filePath("none.log");
        gobjDBAdmin.mbNotifications = false;
        gobjDBAdmin.lngVacationApprovalGroup = -1;
    }
    void TearDown() override {
        clearStatusWatches();
        ConnectedDatabase::TearDown();
    }
};

TEST_F(CurrentStatus, TheTabsShowTheSettingsCountsAndStatistics) {
    const QList<StatusLine> user = defaultUserLines();
    // An amount of 2 with factor 5 reads as 2 Week(s).
    EXPECT_EQ(valueOf(user, "Maximum Message Age"), "2 Week(s)");
    EXPECT_EQ(valueOf(user, "Current Log File Size (B)"), "0");
    EXPECT_EQ(valueOf(user, "Maximum Log File Size (B)"), "1000000");
    EXPECT_EQ(valueOf(programInfoLines(), "Version"), "2.0.2");

    const QList<StatusLine> features = featureLines();
    EXPECT_EQ(valueOf(features, "Status Change Notifications"), "Disabled");
    EXPECT_EQ(valueOf(features, "Max. Status Change Notifications"), "0");
    EXPECT_EQ(valueOf(features, "Vacation Approval Group"), "");
    EXPECT_EQ(valueOf(features, "\"Send E-Mail To...\" Option"), "Disabled");

    const QList<StatusLine> database = databaseLines();
    EXPECT_EQ(valueOf(database, "Database Type"), databaseTypeText());
    EXPECT_EQ(valueOf(database, "Total Notes in DB"), "0");
    EXPECT_NE(valueOf(database, "Current Database Size (B)"), "0");

    addStatusWatch(5, 1, 0);
    gobjMyPreferences.mbEnableDebug = false;
    EXPECT_EQ(statisticsLines(clock.now()).size(), 9);
    // The one watch added above counts as one current notification.
    EXPECT_EQ(valueOf(statisticsLines(clock.now()), "Cur. Status Change Notifications"), "1");
    // The debug flag adds four lines, from 9 to 13, ending with Token As Of; a token holder ID of
    // -1 shows as <NO USER>.
    gobjMyPreferences.mbEnableDebug = true;
    glngTokenHolderID = -1;
    const QList<StatusLine> debug = statisticsLines(clock.now());
    ASSERT_EQ(debug.size(), 13);
    EXPECT_EQ(debug.last().label, "Token As Of");
    EXPECT_EQ(valueOf(debug, "Token Holder"), "<NO USER>");
}

TEST_F(CurrentStatus, TheDialogSaysOnlineOrOfflineAndEmptiesTheConnectedTabsOffline) {
    auto* dialog = new frmCurrentStatus;
    dialog->show();
    EXPECT_TRUE(textsFit(dialog));
    auto* state = dialog->findChild<QLabel*>("lblCurrentSystemStatus");
    EXPECT_EQ(state->text(), "Online");
    EXPECT_EQ(state->palette().color(QPalette::WindowText), QColor(0, 192, 0));
    auto* features = dialog->findChild<ListGrid*>("grdFeatures");
    // The features grid's cell at row 10, column 2 reads Disabled, drawn red.
    EXPECT_EQ(features->text(10, 2), "Disabled");
    EXPECT_EQ(features->cellForeColour(10, 2), QColor(255, 0, 0));

    auto* tabs = dialog->findChild<QTabWidget*>("tbsCurrentStatus");
    tabs->setCurrentIndex(4);
    disconnectSharedDatabase();
    // formRefresh rereads the connection: offline, the connected tabs are cut to one row and the
    // statistics say Offline, while the chosen tab stays selected.
    dialog->formRefresh();
    EXPECT_EQ(state->text(), "Offline");
    EXPECT_EQ(features->rows(), 1) << "no stale lines while offline";
    auto* statistics = dialog->findChild<ListGrid*>("grdStatistics");
    EXPECT_EQ(statistics->text(2, 2), "Offline");
    EXPECT_EQ(tabs->currentIndex(), 4);
    dialog->formClose();
    // Runs any pending deferred deletes now, as no event loop is running to do so after formClose.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
