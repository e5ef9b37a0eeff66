/*
 * Builds the OK and Cancel buttons of an administration dialog and the row that holds them; the
 * caller adds the returned row to its own layout.
 */
#include "admin/widgets/donecancel.h"

#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QHBoxLayout>
#include <QPushButton>

DoneCancelRow makeDoneCancelRow(QWidget* dialog) {
    DoneCancelRow buttons{makeButton(dialog, "cmdDone", QStringLiteral("&OK")),
                          makeButton(dialog, "cmdCancel", QStringLiteral("&Cancel")), new QHBoxLayout};
    buttons.cmdDone->setDefault(true);
    // The stretch is added first, so it pushes both buttons to the right.
    buttons.row->addStretch();
    for (QPushButton* button : {buttons.cmdDone, buttons.cmdCancel}) {
        button->setMinimumSize(twipsSize(1215, 375));
        buttons.row->addWidget(button);
    }
    return buttons;
}
