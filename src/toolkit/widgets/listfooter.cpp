/*
 * Lays out a list window's footer in one row: the keys and hints layouts at the left, a stretch,
 * then a grid of the three buttons pushed to the right edge.
 */
#include "toolkit/widgets/listfooter.h"

#include "toolkit/widgets/twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>

void layOutListFooter(QWidget* footer, QLayout* keys, QLayout* hints, QPushButton* cmdDelete, QPushButton* cmdOpen,
                      QPushButton* cmdClose) {
    auto* buttons = new QGridLayout;
    buttons->setSpacing(twips(105));
    buttons->addWidget(cmdDelete, 0, 0);
    buttons->addWidget(cmdOpen, 0, 1);
    buttons->addWidget(cmdClose, 1, 1);
    // The empty third row takes all spare height, so the buttons stay at the top of the footer.
    buttons->setRowStretch(2, 1);
    for (QPushButton* button : {cmdDelete, cmdOpen, cmdClose})
        button->setMinimumSize(twipsSize(1095, 315));

    auto* layout = new QHBoxLayout(footer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(twips(300));
    layout->addLayout(keys);
    layout->addLayout(hints);
    layout->addStretch();
    layout->addLayout(buttons);
}
