/*
 * Starts and ends the program. startProgram creates the main window first and then claims the
 * single-instance lock. A second copy warns the user, retitles its own main window, signals the
 * first copy and tears down. The first copy routes restore requests to its main window, creates
 * the splash, resets both settings objects, builds the data dictionary when it is empty, installs
 * the login hook and runs the command line; the command line can end the program before the main
 * window loads. Any exception ends the program and reports Ended.
 */
#include "startup/widgets/programstart.h"

#include "dictionary/gobjFieldsByID.h"
#include "dictionary/initDataDictionary.h"
#include "mainwindow/frmMain.h"
#include "platform/boxes.h"
#include "platform/singleinstance.h"
#include "startup/classDBAdmin.h"
#include "startup/classMyPreferences.h"
#include "startup/commandline.h"
#include "startup/frmSplash.h"
#include "startup/settingshooks.h"
#include "startup/widgets/currentuser.h"
#include "startup/widgets/mainwindowload.h"

// Because the window deletes itself on close, this QPointer then becomes null instead of dangling.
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

void wireHooks() {
    gfnLoginDefaultUser = loginDefaultUser;
}

} // namespace

void restoreWindow(QWidget* window) {
    if (!window)
        return;
    // Only the minimised bit is cleared, so a window that was maximised returns maximised.
    window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

void endProgram() {
    // Deleting null does nothing, so this is sound whether or not either window was created or has
    // already closed.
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
        // With gfrmMain as the context, the connection ends when the main window is destroyed.
        QObject::connect(&instance, &SingleInstance::restoreRequested, gfrmMain, [] { restoreWindow(gfrmMain); });
        gfrmSplash = new frmSplash;
        gobjDBAdmin = {};
        gobjMyPreferences = {};
        if (gobjFieldsByID.count() == 0) // built once per process
            initDataDictionary();
        wireHooks();

        bool endNow = false;
        processCommandLine(commandLineText(arguments), endNow);
        if (endNow) {
            endProgram();
            return StartOutcome::Ended;
        }
        loadMainWindow(*gfrmMain);
        return StartOutcome::Running;
    } catch (...) {
        endProgram();
        return StartOutcome::Ended;
    }
}
