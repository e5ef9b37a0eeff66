/*
 * Binds each menu command of the main window to the QAction of the same object name among the
 * window's children. Two tables pair names with commands that take the main window: the ordinary
 * bindings, wired through bindMenuCommand, and the debug ones, whose handler first asks
 * debugCommandAllowed. Both handlers bring the settings' check state in line with the action
 * before the command runs. connectMenuCommands gives back the names that found no action.
 */
#include "shell/widgets/menubindings.h"

#include "admin/widgets/frmAddUserWizard.h"
#include "admin/widgets/frmAdminControls.h"
#include "admin/widgets/frmDefaultUserProfile.h"
#include "admin/widgets/frmEditUser.h"
#include "admin/widgets/frmGroupControls.h"
#include "admin/widgets/frmPreferences.h"
#include "bulletin/widgets/frmBulletinBoardAddEdit.h"
#include "bulletin/widgets/frmBulletinBoardManager.h"
#include "diagnostics/widgets/frmCommand.h"
#include "diagnostics/widgets/frmConsole.h"
#include "diagnostics/widgets/frmCreateTableTest.h"
#include "diagnostics/widgets/frmRegTest.h"
#include "diagnostics/widgets/frmTestModule.h"
#include "mainwindow/activitylog.h"
#include "mainwindow/announcedmessages.h"
#include "mainwindow/menucommands.h"
#include "mainwindow/widgets/frmDesktopReminder2.h"
#include "messages/widgets/frmCustomMemos.h"
#include "messages/widgets/frmMyMessages.h"
#include "messages/widgets/messageopeners.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "shell/widgets/frmMain.h"
#include "shell/widgets/statusboardwindows.h"
#include "shell/widgets/viewtoggles.h"
#include "startup/widgets/frmSplash.h"
#include "status/userpopup.h"
#include "vacation/widgets/frmVacationCalendar.h"
#include "vacation/widgets/frmVacationManager.h"

#include <QAction>
#include <QWidget>

namespace {

// name points to a string literal, so the handlers that keep the pointer after the binding loop
// ends still see valid text.
struct Binding {
    const char* name;
    void (*command)(frmMain&);
};

// A command that needs no window.
template <void (*Command)()> void run(frmMain&) {
    // The command is a template argument, so each run<...> is a distinct captureless function
    // whose address fits Binding::command.
    Command();
}

// Calls the member command only on the window Window::instance gives back; when that is nullptr,
// the click does nothing.
template <class Window> void onLoaded(void (Window::*command)()) {
    if (Window* window = Window::instance())
        (window->*command)();
}

// The module is loaded with the main window as parent and shown. With start true, as for
// mnuStartTesting, cmdStart_Click also runs at once.
void openTestModule(frmMain& window, bool start) {
    frmTestModule* module = frmTestModule::load(&window);
    module->show();
    if (start)
        module->cmdStart_Click();
}

// Each item with its command; the tray's items run the command of their menu bar twin.
const Binding kBindings[] = {
    {"mnuPreferences", [](frmMain& w) { mnuPreferences_Click([&w] { frmPreferences::showPreferences(&w); }); }},
    {"mnuLocalGroupControls", [](frmMain& w) { frmGroupControls::startUp(gobjMyPreferences.lngUserID, &w); }},
    {"mnuEditMemoList", [](frmMain& w) { frmCustomMemos::formShow(w.mdiArea()); }},
    {"mnuChangeDefaultUser", run<mnuChangeDefaultUser_Click>},
    {"mnuClearLogFile", run<mnuClearLogFile_Click>},
    {"mnuTable", [](frmMain& w) { openStatusTable(w.mdiArea()); }},
    {"mnuCPForm", mnuCPForm_Click},
    {"mnuBulletinBoard", mnuBulletinBoard_Click},
    {"mnuViewMessages", mnuViewMessages_Click},
    {"mnuVacationCalendar", [](frmMain& w) { frmVacationCalendar::formShow(w.mdiArea()); }},
    {"mnuViewLogFile", run<mnuViewLogFile_Click>},
    {"mnuOpenConsole", [](frmMain&) { frmConsole::formShow(); }},
    {"mnuSetNotification2", [](frmMain& w) { showNotificationDialog(&w, QString()); }},
    {"mnuSTPNotification", [](frmMain& w) { showNotificationDialog(&w, QString()); }},
    {"mnuDesktopReminder", [](frmMain&) { (new frmDesktopReminder2)->show(); }},
    {"mnuSTPDesktopReminder", [](frmMain&) { (new frmDesktopReminder2)->show(); }},
    {"mnuBBSPost", [](frmMain& w) { frmBulletinBoardAddEdit::formOpenAdd(&w); }},
    {"mnuSTPBBSPost", [](frmMain& w) { frmBulletinBoardAddEdit::formOpenAdd(&w); }},
    {"mnuNote", [](frmMain&) { openNoteComposer(QString()); }},
    {"mnuSTPNote", [](frmMain&) { openNoteComposer(QString()); }},
    {"mnuPhoneMessage", [](frmMain&) { openPhoneComposer(QString()); }},
    {"mnuSTPPhoneMessage", [](frmMain&) { openPhoneComposer(QString()); }},
    {"mnuVacationRequest", run<openVacationRequest>},
    {"mnuSTPVacationRequest", run<openVacationRequest>},
    {"mnuEditUser", [](frmMain& w) { frmEditUser::editUsers(&w); }},
    {"mnuDefaultUserProfile", [](frmMain& w) { frmDefaultUserProfile::showEditor(&w); }},
    {"mnuGroupControls", [](frmMain& w) { frmGroupControls::startUp(0, &w); }},
    {"mnuBBSManager", [](frmMain& w) { frmBulletinBoardManager::formShow(w.mdiArea()); }},
    {"mnuVacationManager", [](frmMain& w) { frmVacationManager::formShow(w.mdiArea()); }},
    {"mnuDbControls", [](frmMain& w) { frmAdminControls::systemControls(&w); }},
    {"mnuNextAvailableFieldID", run<mnuNextAvailableFieldID_Click>},
    {"mnuViewDebugFile", run<mnuViewDebugFile_Click>},
    {"mnuCurrentStatus", [](frmMain& w) { showCurrentStatus(&w); }},
    {"mnuOnlineDocumentation", run<mnuOnlineDocumentation_Click>},
    {"mnuTechnicalSupport", run<mnuTechnicalSupport_Click>},
    {"mnuAbout",
     [](frmMain&) {
         // With no splash window the About item does nothing.
         if (gfrmSplash)
             gfrmSplash->displayAbout();
     }},
    {"mnuPUNote", [](frmMain&) { openNoteComposer(gstrTargetUser); }},
    {"mnuPUPhone", [](frmMain&) { openPhoneComposer(gstrTargetUser); }},
    {"mnuPUSendEmailTo", [](frmMain&) { sendEmailTo(gstrTargetUser); }},
    {"mnuSetNotification", [](frmMain& w) { showNotificationDialog(&w, gstrTargetUser); }},
    {"mnuMessagesOpen", [](frmMain&) { frmMyMessages::listCommand(MessageListCommand::Open); }},
    {"mnuMessagesDelete", [](frmMain&) { frmMyMessages::listCommand(MessageListCommand::Delete); }},
    {"mnuMessagesReply", [](frmMain&) { frmMyMessages::listCommand(MessageListCommand::Reply); }},
    {"mnuMessagesForward", [](frmMain&) { frmMyMessages::listCommand(MessageListCommand::Forward); }},
    {"mnuBBSEdit", [](frmMain&) { onLoaded(&frmBulletinBoardManager::cmdOpen_Click); }},
    {"mnuBBSDelete", [](frmMain&) { onLoaded(&frmBulletinBoardManager::cmdDelete_Click); }},
    {"mnuVACAedit", [](frmMain&) { onLoaded(&frmVacationManager::cmdEditVacation_Click); }},
    {"mnuVACADelete", [](frmMain&) { onLoaded(&frmVacationManager::cmdDeleteVacation_Click); }},
};

// Bound through bindDebugCommand rather than bindMenuCommand, so outside debug mode a click
// neither runs the command nor keeps its new check mark.
const Binding kDebugBindings[] = {
    {"mnuCommandPrompt", [](frmMain& w) { frmCommand::showPrompt(&w); }},
    {"mnuCreateTableTest", [](frmMain& w) { frmCreateTableTest::formShow(&w); }},
    {"mnuRequiredAddUserWizard", [](frmMain&) { frmAddUserWizard::requiredWizard(); }},
    {"mnuNormalAddUserWizard", [](frmMain&) { frmAddUserWizard::normalWizard(); }},
    {"mnuSetDefaultUser", run<mnuSetDefaultUser_Click>},
    {"mnuDBSetupWizard", run<mnuDBSetupWizard_Click>},
    {"mnuDebugWindow", mnuDebugWindow_Click},
    {"mnuStealthMode", run<mnuStealthMode_Click>},
    {"mnuRegTest", [](frmMain& w) { frmRegTest::formShow(&w); }},
    {"mnuTestForm", [](frmMain& w) { openTestModule(w, false); }},
    {"mnuStartTesting", [](frmMain& w) { openTestModule(w, true); }},
    {"mnuStopTesting", [](frmMain& w) { frmTestModule::load(&w)->cmdStop_Click(); }},
};

// Outside debug mode the click changes nothing, not even the item's check mark.
bool bindDebugCommand(frmMain& window, const Binding& binding) {
    // findChild searches the window's whole child tree, so an action in any menu under it matches
    // by object name alone.
    auto* action = window.findChild<QAction*>(QString::fromLatin1(binding.name));
    if (!action)
        return false;
    // The window is the connection's context, so the connection ends with the window. The binding
    // is copied into the handler.
    QObject::connect(action, &QAction::triggered, &window, [&window, binding, action](bool checked) {
        const QString name = QString::fromLatin1(binding.name);
        if (!debugCommandAllowed()) {
            // A checkable action has already flipped its check mark before triggered is emitted;
            // setting it back from the settings undoes that flip.
            action->setChecked(isMenuItemChecked(name));
            return;
        }
        // Only a change is written. For example, a check item going from unchecked to checked
        // gives checked true against a stored false, so true is stored. A plain item passes false
        // and, with a stored false, writes nothing.
        if (isMenuItemChecked(name) != checked)
            checkMenuItem(name, checked);
        binding.command(window);
    });
    return true;
}

} // namespace

bool bindMenuCommand(QWidget* window, const char* name, std::function<void()> command) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        return false;
    // name is kept as a pointer, so it must outlive the connection. The command is moved into the
    // handler, and the window as context ends the connection with it.
    QObject::connect(action, &QAction::triggered, window, [name, command = std::move(command)](bool checked) {
        if (isMenuItemChecked(QString::fromLatin1(name)) != checked)
            checkMenuItem(QString::fromLatin1(name), checked);
        // The command runs after the check state is stored, so it reads the new state.
        command();
    });
    return true;
}

// An empty list means every entry of both tables found its action.
QStringList connectMenuCommands(frmMain& window) {
    QStringList unbound;
    for (const Binding& binding : kBindings)
        if (!bindMenuCommand(&window, binding.name, [&window, command = binding.command] { command(window); }))
            unbound << QString::fromLatin1(binding.name);
    for (const Binding& binding : kDebugBindings)
        if (!bindDebugCommand(window, binding))
            unbound << QString::fromLatin1(binding.name);
    return unbound;
}
