#pragma once

#include "mainwindow/neighbours.h"

#include <memory>

// The status board's actions; the windows' installer extends it with the status board's windows.
class StatusBoardActions : public StatusBoard {
public:
    bool actionIn(const QString& strUser) override;
    bool actionOut(const QString& strUser) override;
    void checkStatusWatches() override;
};

// While it lives: the status actions, the activity log and the automatic jobs in the main window's ports (the
// status board's actions, the pass's jobs) and the main window's offer of unread messages in the status actions'
// port; what was installed before comes back at its end. AutoLog passes the current user's own name: it acts on
// the current user's id.
class InstalledProgramJobs {
public:
    InstalledProgramJobs();
    ~InstalledProgramJobs();
    InstalledProgramJobs(const InstalledProgramJobs&) = delete;
    InstalledProgramJobs& operator=(const InstalledProgramJobs&) = delete;

private:
    struct Jobs;
    std::unique_ptr<Jobs> m_jobs;
};
