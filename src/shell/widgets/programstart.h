#pragma once

#include <QPointer>
#include <QStringList>

class frmMain;
class SingleInstance;

// The one main window of the run; nullptr before the start and after it closed.
extern QPointer<frmMain> gfrmMain;

enum class StartOutcome {
    Running, // the main window is up: the program goes on with its event loop
    Ended,   // a second copy, or the uninstall: the program ends now
};

// The program's start between the application object and its event loop: makes
// the run's windows, ends a second copy after telling the user and asking the
// running copy to come forward, builds the data dictionary, handles the command
// line, and loads and shows the main window (profile, splash, first connect).
// arguments: the program's arguments, its own name first. No exception escapes;
// a failure ends the start.
StartOutcome startProgram(const QStringList& arguments, SingleInstance& instance);

// Releases what the start made; the main window goes with it.
void endProgram();
