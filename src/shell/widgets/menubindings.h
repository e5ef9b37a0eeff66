#pragma once

class QWidget;

// Runs the command on every click of the window's menu item of that name. A check item's click has moved its
// check mark before the command runs, and the menus' state follows it.
void bindMenuCommand(QWidget* window, const char* name, void (*command)());

// Binds the commands of the main window's menus that call the other parts' windows, the debug commands (which
// do nothing outside debug mode, their check marks included) and the help commands.
void connectMenuCommands(QWidget* window);
