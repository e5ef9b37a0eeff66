#pragma once

#include <QColor>
#include <QStringList>
#include <Qt>

class ListGrid;

// What a list window's grid shows, read as a user sees it, and a mouse press on one of its rows.

// One column of every data row, top to bottom.
QStringList gridColumn(const ListGrid* grid, int column);
// The data row whose cell in `column` is painted in the selection colour, 0 for none.
int paintedRow(const ListGrid* grid, int column, const QColor& selected);
// Presses a mouse button on a data row's cell in `column`, or on that column's header for row 0.
void pressGridRow(const ListGrid* grid, int row, int column, Qt::MouseButton button = Qt::LeftButton);
