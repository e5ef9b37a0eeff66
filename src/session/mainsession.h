#pragma once

#include <QString>

// The main window's share of the run: the session of the open connection, the user's choices that outlive a
// disconnect, and the refresh timer's count.

extern QString gstrSessionStart;    // when this connection opened, "mm/dd/yyyy hh:nn:ss AMPM"; "" while offline
extern QString gstrSessionID;       // a new random text at every connect; "" while offline
extern bool gbolUserDisconnected;   // taken offline on purpose: nothing reconnects the client but Connect
extern bool gbolBypassAutoLog;      // the user chose to exit without the AutoLog entry
extern qint32 glngRefreshTick;      // refresh timer ticks since the last refresh pass
extern qint32 glngRefreshTickLimit; // the tick on which a pass runs: ticks per refresh period minus one

// Everything above as a new run starts it.
void resetMainSession();
