#pragma once

#include <QString>

// The main window's menu commands that open no window of their own here: they call the windows of the other
// parts through their ports (mainwindow/menuwindows.h, mainwindow/neighbours.h) or act on the session.

// The addresses of the Help menu.
extern const QString kDocumentationAddress;
extern const QString kSupportEmailAddress;

// Change Default User: the user chosen in the default-user window (adding none), the chosen user's password
// asked, the token released when this client holds it, the new user set, the shared recordsets reopened, a
// message, a refresh pass, and the new messages offered. A refused password changes nothing.
void mnuChangeDefaultUser_Click();
// Preferences: the dialog; a changed database path reconnects; then a refresh pass.
void mnuPreferences_Click();

// The Debug menu's commands do nothing outside debug mode, but Next Available Field ID.
bool debugCommandAllowed();
void mnuNextAvailableFieldID_Click();
void mnuSetDefaultUser_Click();
void mnuDBSetupWizard_Click();
void mnuStealthMode_Click();
// Net Listen Window, after its check mark moved: the window and "DEBUG" in the status bar, or neither.
void mnuDebugWindow_Click();

// The toggles of the View menu, after their check marks moved.
void mnuCPForm_Click();
void mnuBulletinBoard_Click();
void mnuViewMessages_Click();

// Help: the documentation in the browser and a new message to technical support; nothing shows when the desktop
// does not take the address.
void mnuOnlineDocumentation_Click();
void mnuTechnicalSupport_Click();

// The user pop-up's Send E-mail to...: a new message to the clicked user, or a warning when the user has no
// usable address.
void sendEmailTo(const QString& strUser);
