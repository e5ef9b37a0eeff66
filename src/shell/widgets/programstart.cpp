/*
 * Runs the program's start between the application object and its event loop, and ends it again.
 * startProgram makes the main window first, so that a second copy has a window to rename before
 * endProgram releases it. Only the copy that acquires the single instance goes on to the splash,
 * the session objects, the data dictionary, the start-up's control port, the main notifications,
 * the command line and the main window's load. Any step that ends the start, including an
 * exception, goes through endProgram, which undoes the notifications and frees both windows.
 */
#include "shell/widgets/programstart.h"

#include "dictionary/gobjFieldsByID.h"
#include "dictionary/initDataDictionary.h"
#include "mainwindow/closing.h"
#include "mainwindow/dbsession.h"
#include "mainwindow/mainnotifications.h"
#include "mainwindow/refreshcycle.h"
#include "net/receiveNotification.h"
#include "platform/boxes.h"
#include "platform/singleinstance.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/mainwindowload.h"
#include "startup/commandline.h"
#include "startup/startupports.h"
#include "startup/widgets/currentuser.h"
#include "startup/widgets/frmSplash.h"
#include "util/trap.h"

// A guarded pointer: once the window, deleted on close, is gone, it reads nullptr.
QPointer<frmMain> gfrmMain;

namespace {

// A second copy: tell the user, rename this copy's window out of the way and
// bring the first copy forward.
void handleSecondCopy(SingleInstance& instance) {
    msgBox(QStringLiteral("The Brevantix is already running."), BoxButtons::OK, BoxIcon::Critical);
    gfrmMain->setWindowTitle(QStringLiteral("Duplicate Program"));
    instance.notifyRunningCopy();
    endProgram();
}

// The running program's answers to the start-up: the login opens the start-up's windows.
class RunningProgram : public ProgramControl {
public:
    void terminateDBConnection() override { ::terminateDBConnection(); }
    bool loginDefaultUser() override { return ::loginDefaultUser(); }
    void calcRefresh() override { CalcRefresh(); }
};

void installProgramControl() {
    // Static, because the port keeps a plain pointer that must stay valid for the whole run.
    static RunningProgram program;
    setProgramControl(&program);
}

} // namespace

void endProgram() {
    closedForGood();
    uninstallMainNotifications();
    keepAcceptedDatagrams();
    // Through data(): a window already closed leaves nullptr here, and the delete does nothing.
    delete gfrmMain.data();
    delete gfrmSplash;
}

StartOutcome startProgram(const QStringList& arguments, SingleInstance& instance) {
    try {
        gfrmMain = new frmMain;
        gfrmMain->setAttribute(Qt::WA_DeleteOnClose);
        if (!instance.acquire()) {
            handleSecondCopy(instance);
            return StartOutcome::Ended;
        }
        // Connected only once this copy holds the instance, so a later copy's request brings this
        // window forward.
        QObject::connect(&instance, &SingleInstance::restoreRequested, gfrmMain, [] { gfrmMain->bringBack(); });
        gfrmSplash = new frmSplash;
        gobjDBAdmin = {};
        gobjMyPreferences = {};
        if (gobjFieldsByID.count() == 0) // built once per process
            initDataDictionary();
        installProgramControl();
        installMainNotifications();

        bool endNow = false;
        processCommandLine(commandLineText(arguments), endNow);
        if (endNow) {
            endProgram();
            return StartOutcome::Ended;
        }
        closeAtExit();
        if (!loadMainWindow(*gfrmMain)) {
            endProgram();
            return StartOutcome::Ended;
        }
        closeAtExit();
        return StartOutcome::Running;
    } catch (...) {
        traceFailure("startProgram");
        endProgram();
        return StartOutcome::Ended;
    }
}
