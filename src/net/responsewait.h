#pragma once

#include <functional>

// True while a random response wait runs.
extern bool gbolResponseWait;

// Starts the random response wait: a random whole number of seconds, from the lowest random interval (A39's lower
// bound) to classDBAdmin.intRandomInterval, after which the pause timer (tmrPause) clears gbolResponseWait and the
// event loop calls `ended`. It never blocks and never runs inside another: false, changing nothing, while a wait
// runs or when no interval can be drawn.
bool waitRandomResponseInterval(std::function<void()> ended);

// Ends a running wait without calling what it was to call.
void cancelResponseWait();
