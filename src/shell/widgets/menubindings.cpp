#include "shell/widgets/menubindings.h"

#include "mainwindow/activitylog.h"
#include "mainwindow/announcedmessages.h"
#include "mainwindow/menucommands.h"
#include "mainwindow/menuwindows.h"
#include "mainwindow/neighbours.h"
#include "mainwindow/statuscommands.h"
#include "mainwindow/widgets/frmDesktopReminder2.h"
#include "session/classMyPreferences.h"
#include "session/mainmenus.h"
#include "startup/widgets/frmSplash.h"
#include "status/userpopup.h"

#include <QAction>
#include <QWidget>

namespace {

struct Binding {
    const char* name;
    void (*command)();
};

// Each item with its command; the tray's items run the command of their menu bar twin.
const Binding kBindings[] = {
    {"mnuPreferences", mnuPreferences_Click},
    {"mnuLocalGroupControls", [] { adminWindows().groupControls(gobjMyPreferences.lngUserID); }},
    {"mnuEditMemoList", [] { messageWindows().editMemoList(); }},
    {"mnuChangeDefaultUser", mnuChangeDefaultUser_Click},
    {"mnuClearLogFile", mnuClearLogFile_Click},
    {"mnuTable", [] { statusBoard().openStatusTable(); }},
    {"mnuCPForm", mnuCPForm_Click},
    {"mnuBulletinBoard", mnuBulletinBoard_Click},
    {"mnuViewMessages", mnuViewMessages_Click},
    {"mnuVacationCalendar", [] { vacationWindows().showCalendar(); }},
    {"mnuViewLogFile", mnuViewLogFile_Click},
    {"mnuOpenConsole", [] { diagnosticsWindows().console(); }},
    {"mnuSetNotification2", [] { statusDialogs().setNotificationFor(QString()); }},
    {"mnuSTPNotification", [] { statusDialogs().setNotificationFor(QString()); }},
    {"mnuDesktopReminder", [] { (new frmDesktopReminder2)->show(); }},
    {"mnuSTPDesktopReminder", [] { (new frmDesktopReminder2)->show(); }},
    {"mnuBBSPost", [] { bulletinWindows().post(); }},
    {"mnuSTPBBSPost", [] { bulletinWindows().post(); }},
    {"mnuNote", [] { messageWindows().sendNote(QString()); }},
    {"mnuSTPNote", [] { messageWindows().sendNote(QString()); }},
    {"mnuPhoneMessage", [] { messageWindows().sendPhone(QString()); }},
    {"mnuSTPPhoneMessage", [] { messageWindows().sendPhone(QString()); }},
    {"mnuVacationRequest", openVacationRequest},
    {"mnuSTPVacationRequest", openVacationRequest},
    {"mnuEditUser", [] { adminWindows().editUser(); }},
    {"mnuDefaultUserProfile", [] { adminWindows().defaultUserProfile(); }},
    {"mnuGroupControls", [] { adminWindows().groupControls(0); }},
    {"mnuBBSManager", [] { bulletinWindows().showManager(); }},
    {"mnuVacationManager", [] { vacationWindows().showManager(); }},
    {"mnuDbControls", [] { adminWindows().systemControls(); }},
    {"mnuNextAvailableFieldID", mnuNextAvailableFieldID_Click},
    {"mnuViewDebugFile", mnuViewDebugFile_Click},
    {"mnuCurrentStatus", [] { statusDialogs().currentStatus(); }},
    {"mnuOnlineDocumentation", mnuOnlineDocumentation_Click},
    {"mnuTechnicalSupport", mnuTechnicalSupport_Click},
    {"mnuAbout",
     [] {
         if (gfrmSplash)
             gfrmSplash->displayAbout();
     }},
    {"mnuPUNote", [] { messageWindows().sendNote(gstrTargetUser); }},
    {"mnuPUPhone", [] { messageWindows().sendPhone(gstrTargetUser); }},
    {"mnuPUSendEmailTo", [] { sendEmailTo(gstrTargetUser); }},
    {"mnuSetNotification", [] { statusDialogs().setNotificationFor(gstrTargetUser); }},
    {"mnuMessagesOpen", [] { messageWindows().messageListCommand(MessageListCommand::Open); }},
    {"mnuMessagesDelete", [] { messageWindows().messageListCommand(MessageListCommand::Delete); }},
    {"mnuMessagesReply", [] { messageWindows().messageListCommand(MessageListCommand::Reply); }},
    {"mnuMessagesForward", [] { messageWindows().messageListCommand(MessageListCommand::Forward); }},
    {"mnuBBSEdit", [] { bulletinWindows().editSelected(); }},
    {"mnuBBSDelete", [] { bulletinWindows().deleteSelected(); }},
    {"mnuVACAedit", [] { vacationWindows().editSelected(); }},
    {"mnuVACADelete", [] { vacationWindows().deleteSelected(); }},
};

const Binding kDebugBindings[] = {
    {"mnuCommandPrompt", [] { diagnosticsWindows().commandPrompt(); }},
    {"mnuCreateTableTest", [] { diagnosticsWindows().createTableTest(); }},
    {"mnuRequiredAddUserWizard", [] { adminWindows().addUserWizard(true); }},
    {"mnuNormalAddUserWizard", [] { adminWindows().addUserWizard(false); }},
    {"mnuSetDefaultUser", mnuSetDefaultUser_Click},
    {"mnuDBSetupWizard", mnuDBSetupWizard_Click},
    {"mnuDebugWindow", mnuDebugWindow_Click},
    {"mnuStealthMode", mnuStealthMode_Click},
    {"mnuRegTest", [] { diagnosticsWindows().registryTest(); }},
    {"mnuTestForm", [] { diagnosticsWindows().testModuleSettings(); }},
    {"mnuStartTesting", [] { diagnosticsWindows().testModuleStart(); }},
    {"mnuStopTesting", [] { diagnosticsWindows().testModuleStop(); }},
};

} // namespace

void bindMenuCommand(QWidget* window, const char* name, void (*command)()) {
    auto* action = window->findChild<QAction*>(QString::fromLatin1(name));
    if (!action)
        return;
    QObject::connect(action, &QAction::triggered, window, [name, command](bool checked) {
        if (isMenuItemChecked(QString::fromLatin1(name)) != checked)
            checkMenuItem(QString::fromLatin1(name), checked);
        command();
    });
}

void connectMenuCommands(QWidget* window) {
    for (const Binding& binding : kBindings)
        bindMenuCommand(window, binding.name, binding.command);
    for (const Binding& binding : kDebugBindings) {
        auto* action = window->findChild<QAction*>(QString::fromLatin1(binding.name));
        if (!action)
            continue;
        // Outside debug mode the click changes nothing, not even the item's check mark.
        QObject::connect(action, &QAction::triggered, window, [binding, action](bool checked) {
            const QString name = QString::fromLatin1(binding.name);
            if (!debugCommandAllowed()) {
                action->setChecked(isMenuItemChecked(name));
                return;
            }
            if (isMenuItemChecked(name) != checked)
                checkMenuItem(name, checked);
            binding.command();
        });
    }
}
