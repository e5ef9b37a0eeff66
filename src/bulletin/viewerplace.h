#pragma once

#include <QPoint>
#include <QSize>

// Where the viewer stands in the visible part of the main window's MDI area: at its bottom right corner, `margin`
// away from the right and bottom edges. An area too small for the window and its margins puts it at the left or
// top edge instead, so that it never lies outside the area.
QPoint viewerPlace(const QSize& area, const QSize& window, int margin);
