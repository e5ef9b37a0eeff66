/*
 * Installs the program's own implementations of the ports that the rest of the code calls through.
 * These cover boxes, file choosing, the desktop shell, the start-up windows, sender lookups, the
 * status board, the refresh pass, the viewers, received messages, vacation requests and AutoClear.
 * A ProgramPorts object holds them all in one Installed block, so the overrides are in force while
 * it lives. The adapters forward each call to a function of the matching window class, and those
 * needing the main window read gfrmMain at the time of the call.
 */
#include "shell/widgets/programports.h"

#include "admin/systemcontrols.h"
#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmSetDefaultUser.h"
#include "admin/widgets/frmSetPassword.h"
#include "bulletin/widgets/frmBulletinBoard.h"
#include "diagnostics/widgets/frmDebugWindow.h"
#include "mainwindow/autoclear.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/programjobs.h"
#include "mainwindow/refreshpass.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "net/senderlookups.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/port.h"
#include "platform/shell.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "platform/widgets/QtShell.h"
#include "session/refreshrequest.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"
#include "shell/widgets/statusboardwindows.h"
#include "startup/startupports.h"
#include "startup/widgets/frmLogin.h"
#include "vacation/widgets/frmReceivedVacationRequest.h"
#include "vacation/widgets/frmSendVacationRequest.h"
#include "vacation/widgets/vacationeditor.h"

#include <QMdiArea>

namespace {

// Read on each call rather than at install, so ports installed before the main window exists reach
// it once it does, and get nullptr while there is none.
QMdiArea* mainArea() {
    return gfrmMain ? gfrmMain->mdiArea() : nullptr;
}

// The start-up may create a database with the setup wizard, make its first user and choose the workstation's
// user and password.
class ProgramWindows : public StartupWindows {
public:
    // Always true here: start-up may offer the database setup wizard.
    bool hasSetupWizard() const override { return true; }
    QString runSetupWizard() override { return frmDbSetupWizard::dbSetupWizard(); }
    void requiredWizard() override { frmAddUserWizard::requiredWizard(); }
    QString setDefaultUser(bool bolAllowAdd) override { return frmSetDefaultUser::setDefaultUser(bolAllowAdd); }
    bool modifyPassword(qint32 lngID) override { return frmSetPassword::modifyPassword(lngID); }
    bool loginPrompt(qint32 lngID) override { return frmLogin::loginPrompt(lngID); }
};

// The windows that store a change run the main window's refresh pass.
class ProgramRefreshPass : public RefreshPass {
public:
    // The leading :: calls the free function of that name; an unqualified call would resolve to
    // this override and recurse.
    void formRefreshAll(bool bolVisual) override { ::formRefreshAll(bolVisual); }
};

// The standard view opens the bulletin board viewer and the Net Listen window in the main window.
class ProgramViewers : public ViewerWindows {
public:
    // Without a main window the bulletin board viewer is not opened; the same holds for Net Listen
    // below.
    void showBulletinBoard() override {
        if (QMdiArea* area = mainArea())
            frmBulletinBoard::formShow(area);
    }
    void showNetListen() override {
        if (QMdiArea* area = mainArea())
            frmDebugWindow::formShow(area);
    }
    void netListenLine(const QString& strLine) override { frmDebugWindow::displayLine(strLine); }
};

// The windows that show one received message each.
class ProgramReceivedMessages : public ReceivedMessages {
public:
    void openNote(qint32 lngNoteID) override { frmReceivedNote::openStored(lngNoteID); }
    void openPM(qint32 lngPMID) override { frmReceivedPhone::openStored(lngPMID); }
    void openNoteIndirect(qint32 lngFromID, const QString& strTime, const QString& strDate, const QString& strSubject,
                          const QString& strMessage) override {
        frmReceivedNote::openLive(lngFromID, strTime, strDate, strSubject, strMessage);
    }
    void openVR(qint32 lngVRID) override { frmReceivedVacationRequest::openVR(lngVRID); }
};

// A vacation: the request window when requests need approval, else the entry editor for the user.
class ProgramVacationRequests : public VacationRequests {
public:
    void showSendVacationRequest() override { frmSendVacationRequest::showRequest(); }
    void formOpenAdd(const QString& strUser) override { openVacationAdd(strUser, gfrmMain); }
};

// The System Controls window's AutoClear at once.
class ProgramAutoClearJob : public AutoClearJob {
public:
    // The :: again selects the free function, not this override.
    bool checkAutoClear(const QString& strForce) override { return ::checkAutoClear(strForce); }
};

} // namespace

// Members install in their order and restore in the reverse order.
struct ProgramPorts::Installed {
    // Each implementation is declared just before the override that points at it. It is therefore
    // built before its port is set and, as members are destroyed in reverse, outlives the restore
    // of that port.
    QtBoxService boxes;
    ScopedOverride<BoxService> boxesInstalled{setBoxService, &boxes};
    QtFileChooser files;
    ScopedOverride<FileChooser> filesInstalled{setFileChooser, &files};
    QtShell desktop;
    ScopedOverride<Shell> desktopInstalled{setShell, &desktop};
    ProgramWindows startupWindows;
    ScopedOverride<StartupWindows> startupWindowsInstalled{setStartupWindows, &startupWindows};
    DatabaseSenderLookups senders;
    ScopedOverride<SenderLookups> sendersInstalled{setSenderLookups, &senders};
    InstalledProgramJobs jobs;
    // The board gets functions rather than values: the MDI area and gfrmMain's pop-up menu are
    // looked up when needed, nullptr without a main window.
    StatusBoardWindows board{mainArea, [] { return gfrmMain ? gfrmMain->mnuPopUpMenu() : nullptr; }};
    ScopedOverride<StatusBoard> boardInstalled{setStatusBoard, &board};
    // The same board object serves as both the StatusBoard and the StatusBoardHost port.
    ScopedOverride<StatusBoardHost> hostInstalled{setStatusBoardHost, &board};
    ProgramRefreshPass pass;
    ScopedOverride<RefreshPass> passInstalled{setRefreshPass, &pass};
    ProgramViewers viewers;
    ScopedOverride<ViewerWindows> viewersInstalled{setViewerWindows, &viewers};
    ProgramReceivedMessages received;
    ScopedOverride<ReceivedMessages> receivedInstalled{setReceivedMessages, &received};
    ProgramVacationRequests vacationRequests;
    ScopedOverride<VacationRequests> vacationRequestsInstalled{setVacationRequests, &vacationRequests};
    ProgramAutoClearJob autoClear;
    ScopedOverride<AutoClearJob> autoClearInstalled{setAutoClearJob, &autoClear};
};

// Every port is installed here, in the constructor, since building Installed runs all its
// overrides.
ProgramPorts::ProgramPorts() : m_installed(std::make_unique<Installed>()) {}

// Defaulted where Installed is a complete type, so unique_ptr can destroy it, and with it every
// override restores its port.
ProgramPorts::~ProgramPorts() = default;
