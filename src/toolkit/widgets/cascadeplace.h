#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The place, in pixels, of the frame of the next window of a kind on its cascade (cascadePlace) that keeps the
// frame, of the size given, whole on the work area: where it would not lie whole in the area at the count's step,
// it moves in from the area's right and bottom edges, no further than the area's top left. The count changes only
// as cascadePlace changes it.
QPoint cascadePlaceOn(const QRect& area, const QSize& frame, qint32& windowCount, qint32 left);

// Moves a top-level window that is about to open to its place on its kind's cascade, whole on the primary screen's
// work area with the size it will open with. Its frame is not known before it shows: the frame of a framed window
// (the main window's) stands for it, else a title bar of the style's height.
void placeOnCascade(QWidget& window, qint32& windowCount, qint32 left);
