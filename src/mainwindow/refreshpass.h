#pragma once

#include <QString>

// The refresh pass and the commands built on it.

// One refresh pass: reloads the settings, the users and groups and the current user's messages, runs the jobs due
// on this pass (the token holder's vacation update and AutoClear, AutoLog IN, AutoDelete, the time command, the
// database-size notice, the log trimming), redraws every open window and redoes the icon, the watches and the
// counts. A closed connection, or a database file that can no longer be opened where it was or was replaced by
// another file at its path, is reported as lost and the client goes offline; so does any failure on the way,
// unless the client was taken offline on purpose meanwhile. When the settings load refuses the client, the client
// goes offline and the pass skips its database steps. Does nothing while the user disconnected. A pass asked for
// while one runs (inside one of its boxes) runs once more after it, never inside it. bolVisual has no effect.
void formRefreshAll(bool bolVisual);

// The pass of the refresh timer: when the file has not changed since the last pass read it (this client's own
// writes count as changes) and the day is the same, the requeries, the settings load and the window rebuilds are
// left out; the jobs, the token and whatever follows the clock (formClockTick) run as on every pass, and so does
// the upkeep outside the file: the notification socket bound again when it lost its port, the start-at-login
// entry and the profile restored when their files changed. A pass on which a read was refused is no such read.
void timedRefreshPass();

// True while a pass runs.
bool isRefreshPassRunning();

// What a statement that found the database file replaced asks (the shared connection's moved handler): the
// look at the file that a pass starts with, alone, queued on the event loop so that it never runs inside the
// statement's caller; a file that is gone is reported as a lost connection, as the pass does, without waiting for
// the next pass. Inside a running pass the look waits for the pass to end; a connect that runs settles it itself.
void queueReplacedFileCheck();

// The standard view: every window closed, a new status table, the control panel, the bulletin board viewer and
// the Net Listen window as the preferences ask, then a pass.
void mnuStandardView_Click();

// The Refresh command: the refresh timer restarted from the preferences, then a pass.
void mnuRefresh_Click();

// Close All: every window but the main window.
void mnuWindowCloseAll_Click();

// The text of the box that reports a lost connection.
extern const QString kConnectionLostText;
