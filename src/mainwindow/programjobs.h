#pragma once

#include "mainwindow/neighbours.h"

// The status board's actions; the windows' installer extends it with the status board's windows.
class StatusBoardActions : public StatusBoard {
public:
    bool actionIn(const QString& strUser) override;
    bool actionOut(const QString& strUser) override;
    void checkStatusWatches() override;
};

// Puts the status actions, the activity log and the automatic jobs into the main window's ports (the status board's
// actions, the pass's jobs) and the main window's offer of unread messages into the status actions' port. AutoLog
// passes the current user's own name: it acts on the current user's id.
void installProgramJobs();
