#pragma once

// Opening and closing the shared database as the main window does it.

// Opens the database of the preferences and starts a session: "ONLINE", the connected menus, zero counters, a
// new session start and id, the shared recordsets, the settings load with the login, a claim of the automation
// token, the standard view with its first refresh pass, the refresh timer from the preferences, the icon and its
// cycle. False, without a message, when the file does not open or the settings load refuses the client; in the
// latter case the connection is still open and the caller closes it with terminateDBConnection.
bool establishDBConnection();

// Always leaves the client offline: closes every window but the main window, "OFFLINE", the offline menus, the
// connection closed and the shared recordsets empty, the counts and the caption redone, the token released when
// this client holds it, the session ended. The notification socket stays bound.
void terminateDBConnection();

// The Connect command: the whole profile again, then connect; a failure says so and leaves the client offline.
// A client that is online stays as it is; a Connect asked for while another runs (inside its questions) does
// nothing.
void mnuConnect_Click();

// The Disconnect command: offline until the user connects again; the refresh timer does not reconnect.
void mnuDisconnect_Click();

// A disconnect asked by an administrator's notification: as the Disconnect command.
void userDisconnect();

// Loads the profile and, when it gives a database, connects: the Connect command with bolStartup true, the
// refresh timer's reconnection with false. A call made while another runs (inside one of its questions) does
// nothing and says Busy.
enum class ConnectOutcome { Connected, ProfileFailed, ConnectFailed, Busy };
ConnectOutcome connectFromProfile(bool bolStartup);
// True while such a connect runs.
bool isConnecting();
