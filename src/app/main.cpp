#include "admin/systemcontrols.h"
#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmAdminControls.h"
#include "admin/widgets/frmDefaultUserProfile.h"
#include "admin/widgets/frmEditUser.h"
#include "admin/widgets/frmGroupControls.h"
#include "admin/widgets/frmPreferences.h"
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
#include "mainwindow/autoclear.h"
#include "mainwindow/menuwindows.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/programjobs.h"
#include "mainwindow/refreshpass.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/programstart.h"
#include "shell/widgets/statusboardwindows.h"
#include "messages/listopeners.h"
#include "messages/widgets/frmCustomMemos.h"
#include "messages/widgets/frmMyMessages.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "messages/widgets/messageopeners.h"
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
#include "vacation/widgets/entryeditor.h"
#include "vacation/widgets/frmReceivedVacationRequest.h"
#include "vacation/widgets/frmSendVacationRequest.h"
#include "vacation/widgets/frmVacationCalendar.h"
#include "vacation/widgets/frmVacationManager.h"
#include "vacation/widgets/vacationeditor.h"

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
    void systemControls() override { frmAdminControls::systemControls(gfrmMain); }
    void defaultUserProfile() override { frmDefaultUserProfile::showEditor(gfrmMain); }
    void addUserWizard(bool required) override {
        if (required)
            frmAddUserWizard::requiredWizard();
        else
            frmAddUserWizard::normalWizard();
    }
};

// The vacation calendar, a new one per command, and the single vacation manager with its row commands.
class ProgramVacationWindows : public VacationWindows {
public:
    void showCalendar() override {
        if (gfrmMain)
            frmVacationCalendar::formShow(gfrmMain->mdiArea());
    }
    void showManager() override {
        if (gfrmMain)
            frmVacationManager::formShow(gfrmMain->mdiArea());
    }
    void editSelected() override {
        if (frmVacationManager* manager = frmVacationManager::instance())
            manager->cmdEditVacation_Click();
    }
    void deleteSelected() override {
        if (frmVacationManager* manager = frmVacationManager::instance())
            manager->cmdDeleteVacation_Click();
    }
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

// The menus' message commands: the composers, My Messages with its pop-up commands, the memo list editor.
class ProgramMessageWindows : public MessageWindows {
public:
    void sendNote(const QString& strRecipient) override { openNoteComposer(strRecipient); }
    void sendPhone(const QString& strRecipient) override { openPhoneComposer(strRecipient); }
    void showMyMessages() override {
        if (gfrmMain)
            frmMyMessages::formShow(gfrmMain->mdiArea());
    }
    void closeMyMessages() override {
        if (frmMyMessages* list = frmMyMessages::instance())
            list->formClose();
    }
    void editMemoList() override {
        if (gfrmMain)
            frmCustomMemos::formShow(gfrmMain->mdiArea());
    }
    void messageListCommand(MessageListCommand command) override { frmMyMessages::listCommand(command); }
};

// What My Messages opens besides the received-message windows.
class ProgramMessageListOpeners : public MessageListOpeners {
public:
    void openPost(qint32 lngID) override { frmBulletinBoardAddEdit::formOpenEdit(lngID, gfrmMain); }
    void replyToNote(qint32 lngNoteID) override { openNoteReply(lngNoteID); }
    void forwardNote(qint32 lngNoteID) override { openNoteForward(lngNoteID); }
};

// A vacation: the request window when requests need approval, else the entry editor for the user.
class ProgramVacationRequests : public VacationRequests {
public:
    void showSendVacationRequest() override { frmSendVacationRequest::showRequest(); }
    void formOpenAdd(const QString& strUser) override { openVacationAdd(strUser, gfrmMain); }
};

// The vacation manager's Add and Edit open the entry editor.
class ProgramVacationEntryEditor : public VacationEntryEditor {
public:
    void formOpenAdd(const QString& strUser, QWidget* parent) override { openVacationAdd(strUser, parent); }
    void formOpenEdit(qint32 lngVSID, QWidget* parent) override { openVacationEdit(lngVSID, parent); }
};

// The System Controls window's AutoClear at once.
class ProgramAutoClearJob : public AutoClearJob {
public:
    bool checkAutoClear(const QString& strForce) override { return ::checkAutoClear(strForce); }
};

// The preferences dialog of the Edit menu.
class ProgramPreferencesWindows : public PreferencesWindows {
public:
    void showPreferences() override { frmPreferences::showPreferences(gfrmMain); }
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
    ProgramVacationWindows vacations;
    ScopedOverride<VacationWindows> vacationsInstalled{setVacationWindows, &vacations};
    ProgramAdminWindows administration;
    ScopedOverride<AdminWindows> administrationInstalled{setAdminWindows, &administration};
    ProgramReceivedMessages receivedMessages;
    ScopedOverride<ReceivedMessages> receivedMessagesInstalled{setReceivedMessages, &receivedMessages};
    ProgramMessageWindows messageWindows;
    ScopedOverride<MessageWindows> messageWindowsInstalled{setMessageWindows, &messageWindows};
    ProgramMessageListOpeners listOpeners;
    ScopedOverride<MessageListOpeners> listOpenersInstalled{setMessageListOpeners, &listOpeners};
    ProgramVacationRequests vacationWindows;
    ScopedOverride<VacationRequests> vacationInstalled{setVacationRequests, &vacationWindows};
    ProgramVacationEntryEditor entryEditor;
    ScopedOverride<VacationEntryEditor> entryEditorInstalled{setVacationEntryEditor, &entryEditor};
    ProgramAutoClearJob autoClearJob;
    ScopedOverride<AutoClearJob> autoClearInstalled{setAutoClearJob, &autoClearJob};
    ProgramPreferencesWindows preferences;
    ScopedOverride<PreferencesWindows> preferencesInstalled{setPreferencesWindows, &preferences};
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
