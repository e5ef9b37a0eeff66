#pragma once

#include <QPoint>
#include <QRect>
#include <optional>

class QWidget;

// Puts a top-level window back at a saved place (its frame's top-left, in pixels) when the whole window fits on a
// screen there; a place saved on a larger or another screen is not restored. The window's size is kept within the
// available area of the screen it ends on.
void placeOnScreen(QWidget& window, std::optional<QPoint> saved);

// A window's frame moved left and up just far enough to lie within an area, and cut to the area's size where it
// is larger.
QRect fittedInto(const QRect& frame, const QRect& area);

// Keeps a top-level window in normal state with its whole frame within the available area of its screen: moved
// back from the edges, and narrowed or lowered where it is larger than the area.
void keepOnScreen(QWidget& window);
