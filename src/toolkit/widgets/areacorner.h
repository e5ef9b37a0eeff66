#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

class QMdiSubWindow;

// Where a frame stands in its MDI area, from the size of the area's visible part and the frame's size.
using AreaCorner = std::function<QPoint(const QSize& area, const QSize& frame)>;

// Puts the frame at its corner of the area, and the window inside records that place (its lngFormTop and
// lngFormLeft, in twips, where it has them). The area only has the size it shows with once the window manager has
// placed its main window on the screen (WindowPlaced), normal or maximised, and the main window has fitted that
// place: until then the frame takes its corner again whenever the area or the frame changes size, unless it was
// moved meanwhile.
void placeAtCorner(QMdiSubWindow* frame, AreaCorner corner);
