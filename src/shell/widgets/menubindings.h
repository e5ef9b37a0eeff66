#pragma once

#include <QStringList>
#include <functional>

class frmMain;
class QWidget;

// Runs the command on every click of the window's menu item of that name. A check item's click has moved its
// check mark before the command runs, and the menus' state follows it. False when the window has no such item.
bool bindMenuCommand(QWidget* window, const char* name, std::function<void()> command);

// Binds the commands of the main window's menus that open the program's windows, the debug commands (which do
// nothing outside debug mode, their check marks included) and the help commands. Gives back the names of the
// bindings that found no item.
QStringList connectMenuCommands(frmMain& window);
