#pragma once

#include <QString>

// What the main window's window-free logic calls in the windows and jobs that the program provides: the status
// board, the received-message windows, the bulletin board viewer and the Net Listen window, and the activity log
// with the automatic jobs of the refresh pass. The program installs its own (not owned; nullptr restores the
// fallback, the previous one is given back). Until then nothing opens, no status changes, nothing is logged and
// no job runs.

// The status board: status tables, the control panel, the status actions and the status-change watches.
class StatusBoard {
public:
    virtual ~StatusBoard() = default;
    // A new status table in the main window's client area, where the saved window layout last had one, else at
    // its top left.
    virtual void openStatusTable() {}
    virtual void showControlPanel() {}
    // The control panel's user list set to the name.
    virtual void selectInControlPanel(const QString&) {}
    // Sets the user "IN" or "OUT"; whether it was stored.
    virtual bool actionIn(const QString&) { return false; }
    virtual bool actionOut(const QString&) { return false; }
    virtual void checkStatusWatches() {}
};
StatusBoard* setStatusBoard(StatusBoard* board);
StatusBoard& statusBoard();

// The windows that show one received message each, a new window per message; opening marks it read.
class ReceivedMessages {
public:
    virtual ~ReceivedMessages() = default;
    virtual void openNote(qint32) {}
    virtual void openPM(qint32) {}
    virtual void openVR(qint32) {}
    // A live note, shown and not stored.
    virtual void openNoteIndirect(qint32, const QString&, const QString&, const QString&, const QString&) {}
};
ReceivedMessages* setReceivedMessages(ReceivedMessages* windows);
ReceivedMessages& receivedMessages();

// The bulletin board viewer and the Net Listen window of the standard view.
class ViewerWindows {
public:
    virtual ~ViewerWindows() = default;
    virtual void showBulletinBoard() {}
    virtual void showNetListen() {}
    // One line of the debug trace, while the Net Listen item is checked.
    virtual void netListenLine(const QString&) {}
};
ViewerWindows* setViewerWindows(ViewerWindows* windows);
ViewerWindows& viewerWindows();

// The activity log and the automatic jobs that the refresh pass runs.
class PassJobs {
public:
    virtual ~PassJobs() = default;
    virtual void writeLogFile(qint32, const QString&, const QString&) {}
    virtual bool checkAutoUpdateVacation() { return false; }
    virtual bool checkAutoClear(const QString&) { return false; }
    virtual bool checkAutoDelete(const QString&) { return false; }
    virtual void syncComputerTime() {}
    // The schedule entry of the user that covers today; negative when none does.
    virtual qint32 getCurrentVacationScheduleID(qint32) { return -1; }
};
PassJobs* setPassJobs(PassJobs* jobs);
PassJobs& passJobs();
