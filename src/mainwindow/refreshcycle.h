#pragma once

class QTimer;

// The refresh timer, tmrRefreshData: made stopped with a tick of 60 seconds, started by the main window's load
// and re-armed only by CalcRefresh. Each tick reconnects a client that lost its connection (not one the user
// disconnected), then either runs the refresh pass or, between passes, saves the window layout and counts; while
// online it keeps the automation token alive.
QTimer& tmrRefreshData();
void tmrRefreshData_Timer();

// The timer from the refresh preference (number and unit), with the count restarted. A period that works out
// below one second keeps the timer's interval and tick limit.
void CalcRefresh();
