/*
 * Puts the program's real status actions, activity log, automatic jobs and unread-message offer
 * into the main window's ports. ProgramPassJobs forwards each call to the free function of the
 * same name. StatusBoardActions sends In and Out for the current user through the user's id.
 * InstalledProgramJobs owns one Jobs block whose ScopedOverride members install the three objects
 * when it is built and restore the previous ones when it is destroyed.
 */
#include "mainwindow/programjobs.h"

#include "mainwindow/activitylog.h"
#include "mainwindow/announcedmessages.h"
#include "mainwindow/autoclear.h"
#include "mainwindow/autodelete.h"
#include "mainwindow/messagecounts.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/timesync.h"
#include "mainwindow/vacationautoupdate.h"
#include "platform/port.h"
#include "session/classMyPreferences.h"
#include "status/statusactions.h"
#include "status/statuswatches.h"

namespace {

// An exact, case-sensitive match with the default user's name.
bool isCurrentUser(const QString& strUser) {
    return strUser == gobjMyPreferences.strDefaultUser;
}

class ProgramPassJobs : public PassJobs {
public:
    void writeLogFile(qint32 i, const QString& strAffectedUser, const QString& strText) override {
        ::writeLogFile(i, strAffectedUser, strText);
    }
    bool checkAutoUpdateVacation() override { return ::checkAutoUpdateVacation(); }
    bool checkAutoClear(const QString& strForce) override { return ::checkAutoClear(strForce); }
    bool checkAutoDelete(const QString& strDate) override { return ::checkAutoDelete(strDate); }
    void syncComputerTime() override { ::syncComputerTime(); }
    qint32 getCurrentVacationScheduleID(qint32 lngUserID) override { return ::getCurrentVacationScheduleID(lngUserID); }
};

class MainWindowOffer : public NewMessagesOffer {
public:
    // getNewMessageCount gives 0 offline or on a failed count, so then no offer is made.
    void offerNewMessages() override {
        if (getNewMessageCount() > 0)
            getAllNewMessages(true);
    }
};

} // namespace

bool StatusBoardActions::actionIn(const QString& strUser) {
    return isCurrentUser(strUser) ? actionInByID(gobjMyPreferences.lngUserID) : ::actionIn(strUser);
}

bool StatusBoardActions::actionOut(const QString& strUser) {
    return isCurrentUser(strUser) ? actionOutByID(gobjMyPreferences.lngUserID) : ::actionOut(strUser);
}

void StatusBoardActions::checkStatusWatches() {
    ::checkStatusWatches();
}

// The objects come before the overrides, so they are built before being installed and, in reverse
// destruction order, outlive their uninstall.
struct InstalledProgramJobs::Jobs {
    StatusBoardActions board;
    ProgramPassJobs jobs;
    MainWindowOffer offer;
    ScopedOverride<StatusBoard> boardInstalled{setStatusBoard, &board};
    ScopedOverride<PassJobs> jobsInstalled{setPassJobs, &jobs};
    ScopedOverride<NewMessagesOffer> offerInstalled{setNewMessagesOffer, &offer};
};

InstalledProgramJobs::InstalledProgramJobs() : m_jobs(std::make_unique<Jobs>()) {}

InstalledProgramJobs::~InstalledProgramJobs() = default;
