#pragma once

class frmMain;

// The window toggles of the View and Debug menus, after their check marks moved: the window opened in the main
// window's MDI area, or closed.
void mnuCPForm_Click(frmMain& window);
void mnuBulletinBoard_Click(frmMain& window);
void mnuViewMessages_Click(frmMain& window);
// Net Listen Window: the window and "DEBUG" in the status bar, or neither.
void mnuDebugWindow_Click(frmMain& window);
