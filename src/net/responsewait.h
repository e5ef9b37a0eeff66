#pragma once

// True while a random response wait runs.
extern bool gbolResponseWait;

// Waits a random whole number of seconds, from the lowest random interval (A39's lower bound) to
// classDBAdmin.intRandomInterval, while the event loop keeps running: datagrams, commands and timers are handled
// meanwhile, and a wait started inside a wait re-arms the one pause timer, whose firing ends them all. True after
// a completed wait; false when it could not start or the program is quitting (the application's exit ends every
// wait at once).
bool waitRandomResponseInterval();

// The same wait, telling a wait that could not start (the caller goes on at once) from one that the program's
// exit ended (the caller drops what it was waiting to do).
enum class ResponseWait { NotStarted, Completed, Abandoned };
ResponseWait runResponseWait();
