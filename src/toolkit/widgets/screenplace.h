#pragma once

#include <QRect>

class QWidget;

// Keeps a top-level window that is about to open no larger than the work area of its screen. It gives the window
// no place: a place given before the first show is one the window asks for, and the window manager puts it there
// whether it fits or not; where a new window opens is the window manager's choice.
void sizeForScreen(QWidget& window);

// Whether a top-level window is in normal state: neither minimised, maximised nor full screen. Only such a window
// may be moved or resized from code: a resize brings a minimised or maximised window back to normal state.
bool inNormalState(const QWidget& window);

// How wide a top-level window can be on its screen: the width of the work area less the frame's sides.
int widestOnScreen(const QWidget& window);

// A window's frame moved left and up just far enough to lie within an area, and cut to the area's size where it
// is larger.
QRect fittedInto(const QRect& frame, const QRect& area);

// Keeps a top-level window in normal state with its whole frame within the available area of its screen: moved
// back from the edges, and narrowed or lowered where it is larger than the area. A window in another state is
// left as it is.
void keepOnScreen(QWidget& window);
