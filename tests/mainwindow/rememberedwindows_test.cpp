#include "mainfixture.h"

#include "db/globalrecordsets.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/refreshcycle.h"
#include "platform/forms.h"
#include "session/mainsession.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/statusboardwindows.h"
#include "startup/registryvalues.h"
#include "status/widgets/frmTable.h"
#include "toolkit/widgets/twips.h"
#include "util/debuglog.h"
#include "vacation/widgets/frmVacationCalendar.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTest>

namespace {

// The program on a workstation whose profile switches debug mode on: the main window with the real status board
// in its area, started and restarted as a new run does.
class RememberedWindows : public MainCoreTest {
protected:
    void SetUp() override {
        MainCoreTest::SetUp();
        writeProfile("DEBUGE=True\nLOADCPONSTARTUP=True\n");
        start();
    }
    void TearDown() override {
        stop();
        MainCoreTest::TearDown();
    }
    // A new run: no shared recordset open yet, the main window shown, then the profile load and the connect.
    void start() {
        grsUsersByGroup.close();
        window = std::make_unique<frmMain>();
        setMainWindowShell(window.get());
        window->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_TRUE(connectAsProfile());
    }
    void stop() {
        forms::closeAll();
        terminateDBConnection();
        setMainWindowShell(&neighbours);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The refresh timer's ticks up to its next pass, and that pass.
    static void passAfterACycle() {
        glngRefreshTick = glngRefreshTickLimit;
        tmrRefreshData_Timer();
    }
    QMdiSubWindow* frameOfFirst(const char* className) const {
        for (QMdiSubWindow* frame : window->mdiArea()->subWindowList())
            if (frame->widget()->objectName() == QLatin1String(className))
                return frame;
        return nullptr;
    }
    QStringList failuresTraced() const {
        QStringList failures;
        for (const QString& line : QString::fromUtf8(readFile(debugLogPath())).split('\n'))
            if (line.contains(" failed: "))
                failures << line;
        return failures;
    }

    std::unique_ptr<frmMain> window;
    StatusBoardWindows board{[this] { return window ? window->mdiArea() : nullptr; },
                             [this] { return window ? window->mnuPopUpMenu() : nullptr; }};
    ScopedOverride<StatusBoard> installed{setStatusBoard, &board};
};

TEST_F(RememberedWindows, NeitherTheLoginNorThePassesTraceAFailure) {
    ASSERT_TRUE(frameOfFirst("frmControlPanel"));
    frmVacationCalendar::formShow(window->mdiArea());
    ASSERT_TRUE(frameOfFirst("frmVacationCalendar"));
    passAfterACycle();
    passAfterACycle();
    EXPECT_TRUE(readFile(debugLogPath()).contains("Database connection established"));
    EXPECT_EQ(failuresTraced(), QStringList());
    const QString layout = getRegWindowLayout();
    for (const char* entry : {"frmMain|0|", "%frmTable|0|", "%frmControlPanel|0|", "%frmVacationCalendar|0|"})
        EXPECT_TRUE(layout.contains(entry)) << entry << " in " << layout.toStdString();
}

// The layout stores where the windows were left, and nothing places a window from it: the next run opens the
// status table at the area's top left and the Control Panel where the board puts it.
TEST_F(RememberedWindows, WindowsOpenWhereTheBoardPutsThemNotWhereTheyWereLeft) {
    QMdiSubWindow* table = frameOfFirst("frmTable");
    QMdiSubWindow* panel = frameOfFirst("frmControlPanel");
    ASSERT_TRUE(table && panel);
    EXPECT_EQ(table->pos(), QPoint(0, 0));
    const QPoint panelPlace = panel->pos();
    table->move(40, 30);
    panel->move(60, 50);
    passAfterACycle();
    passAfterACycle();
    const QString layout = getRegWindowLayout();
    EXPECT_TRUE(layout.contains(QString("%frmTable|0|%1|%2|").arg(pixelsInTwips(30)).arg(pixelsInTwips(40))))
        << layout.toStdString();

    stop();
    start();
    table = frameOfFirst("frmTable");
    panel = frameOfFirst("frmControlPanel");
    ASSERT_TRUE(table && panel);
    EXPECT_EQ(table->pos(), QPoint(0, 0));
    EXPECT_EQ(panel->pos(), panelPlace);
}

} // namespace
