#pragma once

#include <QStringList>

class QWidget;

// Binds the status items of the window's Action, tray and user pop-up menus to their commands: the Action and
// tray items act on the current user, the pop-up's on the status-table row last clicked. Gives back the names of the
// items it did not find.
QStringList connectStatusMenus(QWidget* window);
