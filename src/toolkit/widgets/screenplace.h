#pragma once

#include <QRect>

class QWidget;

// Keeps a top-level window that is about to open no larger than the work area of its screen. It gives the window
// no place: a place given before the first show is one the window asks for, and the window manager puts it there
// whether it fits or not; where a new window opens is the window manager's choice.
void sizeForScreen(QWidget& window);

// How wide a shown top-level window can be where it stands: from its frame's left edge to the right edge of its
// screen's work area, less the frame's sides.
int widestInPlace(const QWidget& window);

// Narrows a top-level window that runs past the right edge of the work area to end at it (no narrower than its
// minimum); keepOnScreen then moves back only what still runs past an edge.
void fitInPlace(QWidget& window);

// A window's frame moved left and up just far enough to lie within an area, and cut to the area's size where it
// is larger.
QRect fittedInto(const QRect& frame, const QRect& area);

// Keeps a top-level window in normal state with its whole frame within the available area of its screen: moved
// back from the edges, and narrowed or lowered where it is larger than the area.
void keepOnScreen(QWidget& window);
