#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// Window measures are given in twips, 1440 to an inch. They become pixels through the primary screen's logical
// dots per inch: 15 twips to a pixel at the usual 96.
int twips(int value);
QRect twipsRect(int left, int top, int width, int height);
QSize twipsSize(int width, int height);
QPoint twipsPoint(const QPoint& value);
// Pixels as whole twips.
qint32 pixelsInTwips(int pixels);

// A place given in twips from the top left corner of the screen, as a position on the primary screen.
QPoint screenTwips(const QPoint& value);
