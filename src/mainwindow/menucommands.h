#pragma once

#include <QString>
#include <functional>

// The main window's menu commands that act on the session; the windows they need come through the start-up's and
// the status board's ports, or from the caller.

// The addresses of the Help menu.
extern const QString kDocumentationAddress;
extern const QString kSupportEmailAddress;

// Change Default User: the user chosen in the default-user window (adding none), the chosen user's password
// asked, the token released when this client holds it, the new user set, the shared recordsets reopened, a
// message, a refresh pass, and the new messages offered. A refused password changes nothing.
void mnuChangeDefaultUser_Click();
// Preferences: the dialog that showPreferences opens; a changed database path reconnects; then a refresh pass.
void mnuPreferences_Click(const std::function<void()>& showPreferences);

// The Debug menu's commands do nothing outside debug mode, but Next Available Field ID.
bool debugCommandAllowed();
void mnuNextAvailableFieldID_Click();
void mnuSetDefaultUser_Click();
void mnuDBSetupWizard_Click();
void mnuStealthMode_Click();

// Help: the documentation in the browser and a new message to technical support; nothing shows when the desktop
// does not take the address.
void mnuOnlineDocumentation_Click();
void mnuTechnicalSupport_Click();

// The user pop-up's Send E-mail to...: a new message to the clicked user, or a warning when the user has no
// usable address.
void sendEmailTo(const QString& strUser);
