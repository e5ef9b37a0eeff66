#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmEditUser.h"
#include "admin/widgets/frmGroupControls.h"
#include "admin/widgets/frmSetDefaultUser.h"
#include "admin/widgets/frmSetPassword.h"
#include "bulletin/refreshpass.h"
#include "bulletin/widgets/frmBulletinBoard.h"
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "diagnostics/widgets/frmCommand.h"
#include "diagnostics/widgets/frmConsole.h"
#include "diagnostics/widgets/frmCreateTableTest.h"
#include "diagnostics/widgets/frmDebugWindow.h"
#include "diagnostics/widgets/frmRegTest.h"
#include "diagnostics/widgets/frmTestModule.h"
#include "mainwindow/menuwindows.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/programjobs.h"
#include "mainwindow/refreshpass.h"
#include "mainwindow/widgets/frmMain.h"
#include "mainwindow/widgets/programstart.h"
#include "mainwindow/widgets/statusboardwindows.h"
#include "net/senderlookups.h"
#include "platform/boxes.h"
#include "platform/filechooser.h"
#include "platform/port.h"
#include "platform/shell.h"
#include "platform/singleinstance.h"
#include "platform/widgets/QtBoxService.h"
#include "platform/widgets/QtFileChooser.h"
#include "platform/widgets/QtShell.h"
#include "setup/widgets/frmDbSetupWizard.h"
#include "startup/startupports.h"
#include "startup/widgets/frmLogin.h"

#include <QApplication>

namespace {

// The start-up may create a database with the setup wizard, make its first user and choose the workstation's
// user and password.
class ProgramWindows : public StartupWindows {
public:
    bool hasSetupWizard() const override { return true; }
    QString runSetupWizard() override { return frmDbSetupWizard::dbSetupWizard(); }
    void requiredWizard() override { frmAddUserWizard::requiredWizard(); }
    QString setDefaultUser(bool bolAllowAdd) override { return frmSetDefaultUser::setDefaultUser(bolAllowAdd); }
    bool modifyPassword(qint32 lngID) override { return frmSetPassword::modifyPassword(lngID); }
    bool loginPrompt(qint32 lngID) override { return frmLogin::loginPrompt(lngID); }
};

// The post editor runs the main window's refresh pass after it stored a change.
class ProgramRefreshPass : public RefreshPass {
public:
    void formRefreshAll(bool bolVisual) override { ::formRefreshAll(bolVisual); }
};

// The standard view opens the bulletin board viewer in the main window.
class ProgramViewers : public ViewerWindows {
public:
    void showBulletinBoard() override {
        if (gfrmMain)
            frmBulletinBoard::formShow(gfrmMain->mdiArea());
    }
    void showNetListen() override {
        if (gfrmMain)
            frmDebugWindow::formShow(gfrmMain->mdiArea());
    }
    void netListenLine(const QString& strLine) override { frmDebugWindow::displayLine(strLine); }
};

// The menus' bulletin board commands: the viewer closed, a new post, the manager and its row commands.
class ProgramBulletinWindows : public BulletinWindows {
public:
    void closeViewer() override {
        if (frmBulletinBoard* viewer = frmBulletinBoard::instance())
            viewer->formClose();
    }
    void post() override { frmBulletinBoardAddEdit::formOpenAdd(gfrmMain); }
    void showManager() override {
        if (gfrmMain)
            frmBulletinBoardManager::formShow(gfrmMain->mdiArea());
    }
    void editSelected() override {
        if (frmBulletinBoardManager* manager = frmBulletinBoardManager::instance())
            manager->cmdOpen_Click();
    }
    void deleteSelected() override {
        if (frmBulletinBoardManager* manager = frmBulletinBoardManager::instance())
            manager->cmdDelete_Click();
    }
};

// The administration windows that exist so far: the group controls, the user editor and the add-user wizards.
class ProgramAdminWindows : public AdminWindows {
public:
    void groupControls(qint32 lngOwnerID) override { frmGroupControls::startUp(lngOwnerID, gfrmMain); }
    void editUser() override { frmEditUser::editUsers(gfrmMain); }
    void addUserWizard(bool required) override {
        if (required)
            frmAddUserWizard::requiredWizard();
        else
            frmAddUserWizard::normalWizard();
    }
};

// The Debug menu's windows and the hidden console.
class ProgramDiagnosticsWindows : public DiagnosticsWindows {
public:
    void closeNetListen() override {
        if (frmDebugWindow* window = frmDebugWindow::instance())
            window->formClose();
    }
    void console() override { frmConsole::formShow(); }
    void commandPrompt() override { frmCommand::showPrompt(gfrmMain); }
    void createTableTest() override { frmCreateTableTest::formShow(gfrmMain); }
    void registryTest() override { frmRegTest::formShow(gfrmMain); }
    void testModuleSettings() override { frmTestModule::load(gfrmMain)->show(); }
    void testModuleStart() override {
        frmTestModule* module = frmTestModule::load(gfrmMain);
        module->show();
        module->cmdStart_Click();
    }
    void testModuleStop() override { frmTestModule::load(gfrmMain)->cmdStop_Click(); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Brevantix"));
    QApplication::setOrganizationName(QStringLiteral("Varnel"));

    QtBoxService boxes;
    setBoxService(&boxes);
    QtFileChooser files;
    setFileChooser(&files);
    QtShell desktop;
    ScopedOverride<Shell> desktopInstalled{setShell, &desktop};
    ProgramWindows windows;
    ScopedOverride<StartupWindows> windowsInstalled{setStartupWindows, &windows};
    installDatabaseSenderLookups();
    installProgramJobs();
    installStatusBoardWindows([] { return gfrmMain ? gfrmMain->mdiArea() : nullptr; },
                              [] { return gfrmMain ? gfrmMain->mnuPopUpMenu() : nullptr; });
    ProgramRefreshPass pass;
    ScopedOverride<RefreshPass> passInstalled{setRefreshPass, &pass};
    ProgramViewers viewers;
    ScopedOverride<ViewerWindows> viewersInstalled{setViewerWindows, &viewers};
    ProgramBulletinWindows bulletinBoard;
    ScopedOverride<BulletinWindows> bulletinInstalled{setBulletinWindows, &bulletinBoard};
    ProgramAdminWindows administration;
    ScopedOverride<AdminWindows> administrationInstalled{setAdminWindows, &administration};
    ProgramDiagnosticsWindows diagnostics;
    ScopedOverride<DiagnosticsWindows> diagnosticsInstalled{setDiagnosticsWindows, &diagnostics};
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
    setFileChooser(nullptr);
    setBoxService(nullptr);
    return rc;
}
