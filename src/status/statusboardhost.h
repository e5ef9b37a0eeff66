#pragma once

#include <QPoint>
#include <QString>

// What the status board's windows ask of the main window. The main window installs its own (not owned; nullptr
// restores the fallback, which does nothing) and gets back the previous one.
class StatusBoardHost {
public:
    virtual ~StatusBoardHost() = default;
    // A forced refresh pass over every window.
    virtual void refreshAll() {}
    // The control panel shown, with the check mark of its menu item.
    virtual void showControlPanel() {}
    // The control panel's user list set to the name, which the panel then applies.
    virtual void selectInControlPanel(const QString&) {}
    // The user pop-up menu opened at a place on the screen.
    virtual void showUserPopUp(const QPoint&) {}
    // The activity-log entry of a status change: action code, the affected user, a text.
    virtual void writeLogFile(qint32, const QString&, const QString&) {}
    // A refresh pass over every window, as a command runs it after a status change.
    virtual void refreshPass() {}
    virtual void minimiseMainWindow() {}
};
StatusBoardHost* setStatusBoardHost(StatusBoardHost* host);
StatusBoardHost& statusBoardHost();
