#pragma once

#include "mainwindow/mainwindowshell.h"
#include "mainwindow/neighbours.h"
#include "platform/clock.h"
#include "platform/port.h"
#include "platform/udpsocket.h"
#include "support/workstation.h"

#include <QStringList>
#include <functional>
#include <memory>

// Records what the main window asked of the other subsystems' windows and jobs and of the window itself, one
// text a call ("actionIn Lee, Ann", "writeLogFile 16 Lee, Ann"), and runs a test's function on a named call.
class RecordingNeighbours : public StatusBoard,
                            public ReceivedMessages,
                            public ViewerWindows,
                            public PassJobs,
                            public MainWindowShell {
public:
    QStringList calls;
    std::function<void(const QString& call)> onCall;
    qint32 vacationScheduleID = -1;
    bool minimised = false;

    // The calls since the last take, which it forgets.
    QStringList take();

    void openStatusTable() override { record("openStatusTable"); }
    void showControlPanel() override { record("showControlPanel"); }
    bool actionIn(const QString& user) override { return record("actionIn " + user); }
    bool actionOut(const QString& user) override { return record("actionOut " + user); }
    void checkStatusWatches() override { record("checkStatusWatches"); }
    void openNote(qint32 id) override { record("openNote " + QString::number(id)); }
    void openPM(qint32 id) override { record("openPM " + QString::number(id)); }
    void openVR(qint32 id) override { record("openVR " + QString::number(id)); }
    void openNoteIndirect(qint32 sender, const QString&, const QString&, const QString& subject,
                          const QString&) override {
        record("openNoteIndirect " + QString::number(sender) + " " + subject);
    }
    void showBulletinBoard() override { record("showBulletinBoard"); }
    void showNetListen() override { record("showNetListen"); }
    void netListenLine(const QString& line) override { record("netListenLine " + line); }
    void writeLogFile(qint32 code, const QString& user, const QString& text) override {
        record(QStringLiteral("writeLogFile %1 %2%3").arg(code).arg(user, text.trimmed().isEmpty() ? "" : " " + text));
    }
    bool checkAutoUpdateVacation() override { return record("checkAutoUpdateVacation"); }
    bool checkAutoClear(const QString&) override { return record("checkAutoClear"); }
    bool checkAutoDelete(const QString&) override { return record("checkAutoDelete"); }
    void syncComputerTime() override { record("syncComputerTime"); }
    qint32 getCurrentVacationScheduleID(qint32) override { return vacationScheduleID; }
    bool isMinimised() const override { return minimised; }
    void minimise() override {
        minimised = true;
        record("minimise");
    }
    void hideInTray() override { record("hideInTray"); }
    void saveWindowLayout() override { record("saveWindowLayout"); }
    void unload() override { record("unload"); }

private:
    bool record(const QString& call);
};

// Puts the main window's logic back to how a new run starts: view, icon cycle, timers, recount tag, token,
// pass state.
void resetMainCore();

// A workstation that runs the main window's logic without a window: users Ann Lee (full administrator) and
// Bo Chan on the built database, a profile naming Ann Lee on it, the program's answers routed to the main
// window's logic, the real login, a fixed clock, and every neighbour recorded.
class MainCoreTest : public Workstation {
protected:
    void SetUp() override;
    void TearDown() override;

    // The profile with the given extra lines after the database and the user.
    void writeProfile(const QByteArray& extra = {});
    // The profile load and the connect, as the main window's start runs them.
    bool connectAsProfile();
    // A notification socket, bound by the next settings load on a port of this test process, so that token claims
    // are sent; false outside the isolated test network.
    bool attachSocket();
    // The port that attachSocket gives the database.
    static qint32 socketPort();

    qint32 ann = 0;
    qint32 bo = 0;
    FixedClock clock{QDateTime(QDate(2024, 3, 14), QTime(9, 5, 31))};
    RecordingNeighbours neighbours;

private:
    std::unique_ptr<UdpSendReceive> m_socket;
    ScopedOverride<StatusBoard> m_board{setStatusBoard, &neighbours};
    ScopedOverride<ReceivedMessages> m_messages{setReceivedMessages, &neighbours};
    ScopedOverride<ViewerWindows> m_viewers{setViewerWindows, &neighbours};
    ScopedOverride<PassJobs> m_jobs{setPassJobs, &neighbours};
    ScopedOverride<MainWindowShell> m_shell{setMainWindowShell, &neighbours};
};
