#pragma once

#include "platform/port.h"
#include "session/runstate.h"
#include "startup/startupports.h"

#include <QString>
#include <functional>

// The start-up's windows answered by functions a test sets; an unset one answers as the fallback does.
class ScriptedStartupWindows : public StartupWindows {
public:
    std::function<QString()> setupWizard; // set: a setup wizard is offered
    std::function<void()> required;
    std::function<QString(bool)> defaultUser;
    std::function<bool(qint32)> password;

    bool hasSetupWizard() const override { return bool(setupWizard); }
    QString runSetupWizard() override { return setupWizard ? setupWizard() : QString(); }
    void requiredWizard() override {
        if (required)
            required();
    }
    QString setDefaultUser(bool bolAllowAdd) override {
        return defaultUser ? defaultUser(bolAllowAdd) : StartupWindows::setDefaultUser(bolAllowAdd);
    }
    bool modifyPassword(qint32 lngID) override { return password ? password(lngID) : false; }
};

// The running program's answers to the start-up, scripted the same way.
class ScriptedProgramControl : public ProgramControl {
public:
    std::function<void()> terminate;
    std::function<void()> end;
    std::function<bool()> login;
    std::function<void()> calc;

    void terminateDBConnection() override { terminate ? terminate() : ProgramControl::terminateDBConnection(); }
    void endProgram() override { end ? end() : ProgramControl::endProgram(); }
    bool loginDefaultUser() override { return login ? login() : true; }
    void calcRefresh() override {
        if (calc)
            calc();
    }
};

// A test's session: the run state as a new run starts it, before and after the test, and the start-up's ports
// scripted while it lives.
class SessionGuard {
public:
    SessionGuard() { resetRunState(); }
    ~SessionGuard() { resetRunState(); }
    SessionGuard(const SessionGuard&) = delete;
    SessionGuard& operator=(const SessionGuard&) = delete;

    ScriptedStartupWindows windows;
    ScriptedProgramControl program;

private:
    ScopedOverride<StartupWindows> m_windows{setStartupWindows, &windows};
    ScopedOverride<ProgramControl> m_program{setProgramControl, &program};
};
