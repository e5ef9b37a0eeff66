#pragma once

#include <functional>

class QMdiArea;
class QMenu;

// Puts the status board's windows into the main window's status board port (beside the status actions) and the
// main window's commands into the status board's host port. The windows open in the MDI area that mdiArea gives
// at the time (none while it gives nullptr); the user pop-up menu is the one userPopUp gives.
void installStatusBoardWindows(std::function<QMdiArea*()> mdiArea, std::function<QMenu*()> userPopUp);
