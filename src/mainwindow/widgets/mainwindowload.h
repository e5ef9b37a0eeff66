#pragma once

class frmMain;

// The start-up share of the main window's load, run before it is first shown:
// the profile, the splash, and the first connect (its failure said only while
// start-up errors are shown); then the window appears in the start-up mode of
// the preferences: normal, minimised, or maximised. Minimised with the tray
// option on, the window lives in the tray alone where a tray exists; elsewhere
// it stays minimised, so that it remains reachable.
void loadMainWindow(frmMain& window);
