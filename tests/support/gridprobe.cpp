/*
 * Reads a ListGrid as it is shown and presses its cells. Row 0 stands for the header, so data rows
 * count from 1 and map to item row row - 1.
 */
#include "support/gridprobe.h"

#include "toolkit/widgets/listgrid.h"

#include <QHeaderView>
#include <QTest>

QStringList gridColumn(const ListGrid* grid, int column) {
    QStringList texts;
    for (int row = 1; row < grid->rows(); ++row)
        texts << grid->text(row, column);
    return texts;
}

int paintedRow(const ListGrid* grid, int column, const QColor& selected) {
    for (int row = 1; row < grid->rows(); ++row)
        if (grid->cellBackColour(row, column) == selected)
            return row;
    // Row 0 is never a data row, so it signals that no cell has the colour.
    return 0;
}

void pressGridRow(const ListGrid* grid, int row, int column, Qt::MouseButton button) {
    if (row == 0) {
        // Five pixels into the column's header section, both across and down.
        const QPoint at(grid->horizontalHeader()->sectionPosition(column) + 5, 5);
        QTest::mousePress(grid->horizontalHeader()->viewport(), button, {}, at);
        return;
    }
    QTest::mousePress(grid->viewport(), button, {}, grid->visualItemRect(grid->item(row - 1, column)).center());
}
