#pragma once

#include <QPoint>
#include <optional>

class QWidget;

// Puts a top-level window back at a saved place (its frame's top-left, in pixels) when the whole window fits on a
// screen there; a place saved on a larger or another screen is not restored. The window's size is kept within the
// available area of the screen it ends on.
void placeOnScreen(QWidget& window, std::optional<QPoint> saved);
