#pragma once

#include <QString>

// The windows behind the main window's menu commands that other parts of the program provide: the message
// windows, the vacation windows, the bulletin board windows, the administration windows, the preferences and the
// diagnostics windows. Each provider installs its own (not owned; nullptr restores the fallback, the previous one
// is given back). Until then the commands open nothing.

// The row commands of the message list's pop-up menu, run on the list's selected row.
enum class MessageListCommand { Open, Delete, Reply, Forward };

class MessageWindows {
public:
    virtual ~MessageWindows() = default;
    // A new send-note or phone-message window; the recipient preselected unless empty.
    virtual void sendNote(const QString&) {}
    virtual void sendPhone(const QString&) {}
    // The single message list shown, or closed.
    virtual void showMyMessages() {}
    virtual void closeMyMessages() {}
    virtual void editMemoList() {}
    virtual void messageListCommand(MessageListCommand) {}
};
MessageWindows* setMessageWindows(MessageWindows* windows);
MessageWindows& messageWindows();

class VacationWindows {
public:
    virtual ~VacationWindows() = default;
    // A new vacation calendar; the single vacation manager.
    virtual void showCalendar() {}
    virtual void showManager() {}
    // The manager's selected schedule row edited or deleted.
    virtual void editSelected() {}
    virtual void deleteSelected() {}
};
VacationWindows* setVacationWindows(VacationWindows* windows);
VacationWindows& vacationWindows();

class BulletinWindows {
public:
    virtual ~BulletinWindows() = default;
    virtual void closeViewer() {}
    // A new post, in the single modal editor.
    virtual void post() {}
    virtual void showManager() {}
    // The manager's selected post edited or deleted.
    virtual void editSelected() {}
    virtual void deleteSelected() {}
};
BulletinWindows* setBulletinWindows(BulletinWindows* windows);
BulletinWindows& bulletinWindows();

// Each opens the window modally and returns when it is closed; each checks the user's rights itself.
class AdminWindows {
public:
    virtual ~AdminWindows() = default;
    // The groups of one user (0: the global groups).
    virtual void groupControls(qint32) {}
    virtual void editUser() {}
    virtual void defaultUserProfile() {}
    virtual void systemControls() {}
    virtual void addUserWizard(bool /*required*/) {}
};
AdminWindows* setAdminWindows(AdminWindows* windows);
AdminWindows& adminWindows();

class PreferencesWindows {
public:
    virtual ~PreferencesWindows() = default;
    // The preferences dialog, modal.
    virtual void showPreferences() {}
};
PreferencesWindows* setPreferencesWindows(PreferencesWindows* windows);
PreferencesWindows& preferencesWindows();

class DiagnosticsWindows {
public:
    virtual ~DiagnosticsWindows() = default;
    virtual void closeNetListen() {}
    virtual void console() {}
    virtual void commandPrompt() {}
    virtual void createTableTest() {}
    virtual void registryTest() {}
    virtual void testModuleSettings() {}
    virtual void testModuleStart() {}
    virtual void testModuleStop() {}
};
DiagnosticsWindows* setDiagnosticsWindows(DiagnosticsWindows* windows);
DiagnosticsWindows& diagnosticsWindows();

// What the menus ask of the status board's windows besides the status board port: the notification dialog for a
// user ("" for none chosen), the Current Status dialog, the control panel hidden or pointed at a user.
class StatusDialogs {
public:
    virtual ~StatusDialogs() = default;
    virtual void setNotificationFor(const QString&) {}
    virtual void currentStatus() {}
    virtual void hideControlPanel() {}
    // The control panel's user list set to the name.
    virtual void selectInControlPanel(const QString&) {}
};
StatusDialogs* setStatusDialogs(StatusDialogs* windows);
StatusDialogs& statusDialogs();
