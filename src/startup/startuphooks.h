#pragma once

#include <QString>
#include <functional>

// Windows that the start-up calls but that live elsewhere; each wires itself in at start.

// Runs the database setup wizard modally; the created database's path, or "" when none was created. While
// empty, the database choice does not offer to create a database.
extern std::function<QString()> gfnRunSetupWizard;

// Puts the client offline (the main window's terminateDBConnection). Until the main window wires it, only the
// shared connection and recordsets are closed.
extern std::function<void()> gfnTerminateDBConnection;

// Ends the program at once, where the user chose to quit during the start. Tests replace it; when it returns,
// the caller goes on as after a refusal.
extern std::function<void()> gfnEndProgram;

// The administration's windows that the current-user resolution opens, each modal on a new instance. Until
// they are wired: no wizard runs, no user is chosen (""), and no password is set (false).
extern std::function<void()> gfnRequiredWizard;        // frmAddUserWizard.requiredWizard
extern std::function<QString(bool)> gfnSetDefaultUser; // frmSetDefaultUser.setDefaultUser(bolAllowAdd)
extern std::function<bool(qint32)> gfnModifyPassword;  // frmSetPassword.modifyPassword(lngID)
