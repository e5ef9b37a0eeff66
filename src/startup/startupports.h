#pragma once

#include <QString>

// What the start-up and the settings load need of the windows and the running program. The program installs
// its own; the fallbacks let the window-free code run alone (in tests, before the main window is up).

// The windows that the start-up opens, each modal on a new instance.
class StartupWindows {
public:
    virtual ~StartupWindows() = default;
    // Whether a database setup wizard can run; while not, the database choice does not offer to create one.
    virtual bool hasSetupWizard() const { return false; }
    // Runs the setup wizard: the created database's path, or "" when none was created.
    virtual QString runSetupWizard() { return {}; }
    // The add-user wizard that makes the first user.
    virtual void requiredWizard() {}
    // The default-user picker; "" when no user was chosen.
    virtual QString setDefaultUser(bool bolAllowAdd);
    // The password dialog for user lngID; whether a password was set.
    virtual bool modifyPassword(qint32 lngID);
    // The password dialog of a user; true when confirmed, or at once for a user without a password. The
    // fallback confirms nobody.
    virtual bool loginPrompt(qint32) { return false; }
};
StartupWindows* setStartupWindows(StartupWindows* windows);
StartupWindows& startupWindows();

// What the settings load and the start make the running program do.
class ProgramControl {
public:
    virtual ~ProgramControl() = default;
    // Puts the client offline; the fallback closes only the shared connection and recordsets.
    virtual void terminateDBConnection();
    // Ends the program at once, where the user chose to quit during the start. When it returns, the caller goes
    // on as after a refusal.
    virtual void endProgram();
    // Resolves and logs in the current user at the end of each settings load; its result is the load's result.
    virtual bool loginDefaultUser() { return true; }
    // Sets the refresh timer from the refresh preference.
    virtual void calcRefresh() {}
};
ProgramControl* setProgramControl(ProgramControl* control);
ProgramControl& programControl();
