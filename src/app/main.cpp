#include "mainwindow/frmMain.h"
#include "net/senderlookups.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/singleinstance.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "setup/frmDbSetupWizard.h"
#include "startup/startuphooks.h"
#include "startup/widgets/programstart.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));

    QtBoxService boxes;
    setBoxService(&boxes);
    QtFileChooser files;
    setFileChooser(&files);
    gfnRunSetupWizard = &frmDbSetupWizard::dbSetupWizard;
    installDatabaseSenderLookups();
    SingleInstance instance;

    // The run ends with the main window, not with the last visible window: a window living in the tray is
    // hidden while the splash closes.
    QApplication::setQuitOnLastWindowClosed(false);
    int rc = 0;
    if (startProgram(QApplication::arguments(), instance) == StartOutcome::Running) {
        QObject::connect(gfrmMain, &QObject::destroyed, &app, &QCoreApplication::quit);
        rc = QApplication::exec();
    }
    endProgram();
    gfnRunSetupWizard = nullptr;
    setFileChooser(nullptr);
    setBoxService(nullptr);
    return rc;
}
