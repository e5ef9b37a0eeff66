#pragma once

class QMdiSubWindow;

// The sub-window's frame shows the icon of the window inside it, also after the window changes its icon (the
// control panel follows its user's status); without this the frame shows the program's icon.
void frameFollowsIcon(QMdiSubWindow* frame);
