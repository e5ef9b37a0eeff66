#include "mainwindow/refreshpass.h"

#include "db/globalrecordsets.h"
#include "mainwindow/closing.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/iconcycle.h"
#include "mainwindow/mainview.h"
#include "mainwindow/mainwindowshell.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/passschedule.h"
#include "mainwindow/refreshcycle.h"
#include "net/notificationsocket.h"
#include "net/token.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/forms.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "session/mainsession.h"
#include "session/statistics.h"
#include "startup/loadAdminSettings.h"
#include "startup/loginfiles.h"
#include "startup/loginwindows.h"
#include "status/statusactions.h"
#include "util/debuglog.h"
#include "util/fileutil.h"
#include "util/logtrim.h"
#include "util/trap.h"

#include <QCoreApplication>
#include <QDate>
#include <QFileInfo>
#include <QScopeGuard>
#include <optional>
#include <utility>

const QString kConnectionLostText = QStringLiteral(
    "The database connection has been lost.  Brevantix will periodically automatically attempt to reestablish the "
    "database connection.");

namespace {

constexpr qint32 kFullAdmin = 2;
constexpr qint32 kAutoLogInCode = 16;
constexpr double kLogTrimPercent = 10;

bool g_running = false;
bool g_again = false;
// A statement found the file replaced: the look at the file is queued, or waits for the running pass to end.
bool g_fileLookQueued = false;
bool g_fileLookAfterPass = false;

// What the last complete read of the shared recordsets saw: the file's change stamp and the day.
struct ReadMark {
    Connection::ChangeStamp stamp;
    QDate day;
    bool operator==(const ReadMark&) const = default;
};
std::optional<ReadMark> g_lastRead;

ReadMark currentMark() {
    return {gcnDatabase.changeStamp(), today()};
}

void reportLostConnection() {
    mainView().setPanel(MainView::Updating, QString());
    writeDebugLog(QStringLiteral("Network connection lost: refreshing all"));
    msgBox(kConnectionLostText, BoxButtons::OK, BoxIcon::Exclamation);
    gbolUserDisconnected = false;
    terminateDBConnection();
}

// The open file keeps answering after its folder became unreachable, it was moved away or another file took its
// place (a restore); only its path tells that the database is gone.
bool isDatabaseFileGone() {
    return !fileExists(gobjMyPreferences.strDbLocation) || gcnDatabase.fileMoved();
}

// The look at the file that a pass starts with, on its own: an open connection whose file is gone is lost.
void reportLostIfFileGone() {
    if (!gcnDatabase.isOpen() || gbolUserDisconnected || isLoginWindowOpen() || !isDatabaseFileGone())
        return;
    glngRefreshTick = 0;
    reportLostConnection();
}

void runHolderJobs(qint32 pass) {
    if (!gbolTokenHolder)
        return;
    const classDBAdmin& a = gobjDBAdmin;
    if (a.mbAutoUpdateVacation && isDueOnPass(PassJob::VacationAutoUpdate, pass)) {
        grsVacationSchedules.requery();
        passJobs().checkAutoUpdateVacation();
    }
    if (a.mbAutoClear && isDueOnPass(PassJob::AutoClear, pass)) {
        grsVacationSchedules.requery();
        grsBulletinBoard.requery();
        grsHolidays.requery();
        passJobs().checkAutoClear(QString());
    }
}

// Holds back the offer of unread messages that storing "IN" makes.
class HeldOffer : public NewMessagesOffer {
public:
    void offerNewMessages() override { m_wanted = true; }
    bool wanted() const { return m_wanted; }

private:
    bool m_wanted = false;
};

void runAutoLogIn(qint32 pass) {
    const classMyPreferences& p = gobjMyPreferences;
    if (!isDueOnPass(PassJob::AutoLogIn, pass) || passJobs().getCurrentVacationScheduleID(p.lngUserID) >= 0 ||
        !p.mbAutoLog || !gcnDatabase.isOpen() || p.lngUserID <= 0)
        return;
    // The AutoLog IN is marked and logged before the offer asks its question: the run may end there (its display
    // lost) with the user in.
    HeldOffer held;
    NewMessagesOffer* const offer = setNewMessagesOffer(&held);
    const bool stored = statusBoard().actionIn(p.strDefaultUser);
    setNewMessagesOffer(offer);
    if (stored)
        autoLogInStored();
    passJobs().writeLogFile(kAutoLogInCode, p.strDefaultUser, QStringLiteral(" "));
    if (held.wanted() && offer)
        offer->offerNewMessages();
}

void showDatabaseSizeNotice() {
    const classDBAdmin& a = gobjDBAdmin;
    if (gobjMyPreferences.intAdmin != kFullAdmin || !a.mbDBSizeWarningDisplay)
        return;
    const qint64 size = QFileInfo(gobjMyPreferences.strDbLocation).size();
    if (size >= qint64(a.lngDBSizeWarning) * 1000)
        msgBox(QStringLiteral("Notice:  The database has reached ") + QString::number(size) + QStringLiteral(" bytes."),
               BoxButtons::OK, BoxIcon::Exclamation);
}

// The steps after the settings load that need the connection.
void runClientJobs(qint32 pass) {
    const classMyPreferences& p = gobjMyPreferences;
    if (p.mbAutoDelete && isDueOnPass(PassJob::AutoDelete, pass))
        passJobs().checkAutoDelete(QString());
    updateTokenHolder();
    if (gobjDBAdmin.mbSyncComputerTime && isDueOnPass(PassJob::TimeSync, pass))
        passJobs().syncComputerTime();
    if (isDueOnPass(PassJob::DatabaseSizeNotice, pass))
        showDatabaseSizeNotice();
    if (isDueOnPass(PassJob::LogTrim, pass))
        trimLogFile(p.strLogFilePath, p.lngMaxLogFileSize * 1000, kLogTrimPercent);
}

// The requeries, the settings load with the login, the jobs and every window rebuilt; the read is remembered
// only when it went through, with no statement refused on the way (a trapped read left old rows in place).
void readAndRedraw(qint32 pass) {
    const ReadMark mark = currentMark();
    const qint64 failures = gcnDatabase.failures();
    g_lastRead.reset();
    grsGroupNames.requery();
    grsUsersByGroup.requery();
    const bool online = loadAdminSettings();
    if (online)
        runClientJobs(pass);
    else
        terminateDBConnection();
    forms::refreshAllNewestFirst();
    setIcon();
    if (online)
        statusBoard().checkStatusWatches();
    updateMessageCount();
    if (online && gcnDatabase.failures() == failures) {
        g_lastRead = mark;
        noteLoginFiles();
    }
}

// What a full pass keeps in step outside the file, each looked at cheaply: the notification socket on its port
// (a port another program held may have come free), the start-at-login entry and the profile.
void keepOutsideUpkeep() {
    resetWinsockUDPSendReceive();
    restoreChangedLoginFiles();
}

// Nothing changed in the file since the last read (this client's own writes included) and the day is the same:
// what was read and drawn stands; only the jobs and what follows the clock run.
bool unchangedSinceRead() {
    return g_lastRead && gcnDatabase.isOpen() && currentMark() == *g_lastRead;
}

void runPassSteps(bool mayReuseRead) {
    mainWindowShell().saveWindowLayout();
    const qint32 pass = ++glngRefreshCount;
    mainView().setPanel(MainView::Updating, QStringLiteral("UPDATING..."));
    runHolderJobs(pass);
    runAutoLogIn(pass);
    if (mayReuseRead && unchangedSinceRead()) {
        keepOutsideUpkeep();
        runClientJobs(pass);
        forms::clockTickAllNewestFirst();
    } else {
        readAndRedraw(pass);
    }
    glngRefreshTick = 0;
    mainView().setPanel(MainView::Updating, QString());
}

void runPass(bool mayReuseRead) {
    // A pass while the user picker or a wizard is open would find no login (that window settles it) and take the
    // client offline: the pass waits for the next tick.
    if (gbolUserDisconnected || isLoginWindowOpen())
        return;
    if (!gcnDatabase.isOpen() || isDatabaseFileGone()) {
        glngRefreshTick = 0;
        reportLostConnection();
        return;
    }
    const BusyPointer busy;
    try {
        runPassSteps(mayReuseRead);
    } catch (...) {
        g_lastRead.reset();
        traceFailure("formRefreshAll");
        // A disconnect that came in meanwhile is no lost connection.
        if (gbolUserDisconnected)
            mainView().setPanel(MainView::Updating, QString());
        else
            reportLostConnection();
    }
}

void runPasses(bool mayReuseRead) {
    if (g_running) {
        g_again = true;
        return;
    }
    g_running = true;
    const auto done = qScopeGuard([] { g_running = false; });
    runPass(mayReuseRead);
    // A pass asked for meanwhile comes from a change made here: it reads everything again.
    while (g_again) {
        g_again = false;
        runPass(false);
    }
    if (std::exchange(g_fileLookAfterPass, false))
        reportLostIfFileGone();
}

void lookAtReplacedFile() {
    g_fileLookQueued = false;
    // A connect settles it with its own first pass; a running pass, right after it ends.
    if (isConnecting())
        return;
    if (g_running)
        g_fileLookAfterPass = true;
    else
        reportLostIfFileGone();
}

} // namespace

void formRefreshAll(bool) {
    runPasses(false);
}

void timedRefreshPass() {
    runPasses(true);
}

bool isRefreshPassRunning() {
    return g_running;
}

void queueReplacedFileCheck() {
    QCoreApplication* app = QCoreApplication::instance();
    if (g_fileLookQueued || !app)
        return;
    g_fileLookQueued = true;
    QMetaObject::invokeMethod(app, lookAtReplacedFile, Qt::QueuedConnection);
}

void mnuStandardView_Click() {
    const classMyPreferences& p = gobjMyPreferences;
    forms::closeAll();
    statusBoard().openStatusTable();
    if (p.mbLoadCPOnStartup) {
        checkMenuItem(QStringLiteral("mnuCPForm"), true);
        statusBoard().showControlPanel();
    }
    const bool bulletinBoard = p.mbLoadBBOnStartup && gobjDBAdmin.mbBBS;
    checkMenuItem(QStringLiteral("mnuBulletinBoard"), bulletinBoard);
    if (bulletinBoard)
        viewerWindows().showBulletinBoard();
    if (p.mbOpenNetListen) {
        checkMenuItem(QStringLiteral("mnuDebugWindow"), true);
        viewerWindows().showNetListen();
        mainView().setPanel(MainView::Debug, QStringLiteral("DEBUG"));
    }
    checkMenuItem(QStringLiteral("mnuViewMessages"), false);
    formRefreshAll(false);
}

void mnuRefresh_Click() {
    CalcRefresh();
    writeDebugLog(QStringLiteral("Forced local data refresh"));
    formRefreshAll(true);
}

void mnuWindowCloseAll_Click() {
    forms::closeAll();
}
