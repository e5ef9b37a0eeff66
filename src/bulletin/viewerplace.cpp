/*
 * For an area 1000 wide, a window 300 wide and a margin of 13, x is 687; a window 995 wide gives
 * 0.
 */
#include "bulletin/viewerplace.h"

#include <QtGlobal>

QPoint viewerPlace(const QSize& area, const QSize& window, int margin) {
    return {qMax(0, area.width() - window.width() - margin), qMax(0, area.height() - window.height() - margin)};
}
