#pragma once

#include <QPoint>

// What the main window's logic asks of the main window itself. The window installs itself; until then nothing
// happens and the window counts as not minimised.
class MainWindowShell {
public:
    virtual ~MainWindowShell() = default;
    // Minimised or not on the screen (in the tray, or to be shown minimised).
    virtual bool isMinimised() const { return false; }
    virtual void minimise() {}
    // Out of the way on a close by the user while "Keep In System Tray" is checked: hidden (withdrawn, not
    // minimised) where a tray icon can bring it back, otherwise minimised.
    virtual void hideInTray() {}
    // Records the layout of the open windows (the main window first).
    virtual void saveWindowLayout() {}
    // Closes the main window as the program's own unload: the Exit commands.
    virtual void unload() {}
    // Pops up one of the main window's pop-up menus, by its control name, at a global position.
    virtual void popUp(const char* /*name*/, const QPoint& /*at*/) {}
};

// Installs a shell (not owned) and gives back the previous one; nullptr restores the one that does nothing.
MainWindowShell* setMainWindowShell(MainWindowShell* shell);
MainWindowShell& mainWindowShell();
