#pragma once

class frmMain;

// The main window's load, run before it is first shown: the window becomes the shell of the main window's logic;
// the profile, the splash, the window's size kept within the screen (its place is the window manager's) and the
// start-up mode of the preferences (normal, minimised or maximised); the first connect (its failure said only while
// start-up errors are shown); the tray icon while the tray preference is on (a start minimised with it lives in the
// tray alone, where a tray exists); then the refresh timer starts. False, with nothing shown or connected, when
// the system asked the program to end while the profile loaded.
bool loadMainWindow(frmMain& window);
