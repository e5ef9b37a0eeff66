#include "platform/singleinstance.h"
#include "platform/terminationsignals.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programports.h"
#include "shell/widgets/programstart.h"
#include "shell/widgets/systemclose.h"

#include <QApplication>

int main(int argc, char** argv) {
    // Before anything that takes time (the display's connection among the first): a signal from here on waits for
    // the program to close through its steps instead of ending the process by its default action.
    installTerminationHandlers();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));

    // Never destroyed: the signals stay handled until the process ends, so that one coming while main's objects
    // go finds the handler and the process ends with main's status, not by the signal. Made before any window, so
    // that none comes on the screen after a signal.
    auto* const systemClose = new SystemClose;
    ProgramPorts ports;
    SingleInstance instance;

    // The run ends with the main window, not with the last visible window: a window living in the tray is
    // hidden while the splash closes.
    QApplication::setQuitOnLastWindowClosed(false);
    int rc = 0;
    if (startProgram(QApplication::arguments(), instance) == StartOutcome::Running) {
        // The main window's end is the run's end, also while another window (the splash) is still up.
        QObject::connect(gfrmMain, &QObject::destroyed, &app, [] { QCoreApplication::exit(0); });
        systemClose->programRunning();
        rc = QApplication::exec();
    }
    endProgram();
    return rc;
}
