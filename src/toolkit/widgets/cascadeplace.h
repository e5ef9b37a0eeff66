#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QWidget;

// The place, in pixels, of the frame of the next window of a kind on its cascade (cascadePlace) that keeps the
// frame, of the size given, whole on the work area: where it would not lie whole in the area at the count's step,
// it moves in from the area's right and bottom edges, no further than the area's top left. Where the steps so
// moved would bring two of the ten windows within 8 pixels of each other (on both axes), the steps up to one that
// leaves room for the rest keep their places and the rest are spread evenly from it towards the bottom right
// corner of the area, 8 pixels apart at least; where even the first step leaves no such room, all ten are spread
// from the area's top left to that corner, as far apart as it allows. The count changes only as cascadePlace
// changes it, so only the eleventh window opens where the first did.
QPoint cascadePlaceOn(const QRect& area, const QSize& frame, qint32& windowCount, qint32 left);

// Moves a top-level window that is about to open to its place on its kind's cascade, whole on the primary screen's
// work area with the size it will open with. Its frame is not known before it shows: the frame of a framed window
// (the main window's) stands for it, else a title bar of the style's height.
void placeOnCascade(QWidget& window, qint32& windowCount, qint32 left);
