#pragma once

#include <QRect>

class QWidget;

// Makes a top-level window that is about to open fit the work area of its screen without giving it a place (a
// place given before the first show is one the window asks for, and the window manager puts it there whether it
// fits or not): no larger than the area now, and kept on the screen (keepOnScreen) once the window manager has
// framed it, as a window that grew before its frame was known can run past the area by the frame's width.
void openWithinScreen(QWidget& window);

// A window's frame moved left and up just far enough to lie within an area, and cut to the area's size where it
// is larger.
QRect fittedInto(const QRect& frame, const QRect& area);

// Keeps a top-level window in normal state with its whole frame within the available area of its screen: moved
// back from the edges, and narrowed or lowered where it is larger than the area.
void keepOnScreen(QWidget& window);
