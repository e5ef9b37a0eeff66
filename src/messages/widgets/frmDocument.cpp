/*
 * Sets up an empty child window with the log picture as icon and a size of 6000 by 8100 twips.
 */
#include "messages/widgets/frmDocument.h"

#include "toolkit/widgets/pictures.h"
#include "toolkit/widgets/twips.h"

#include <QIcon>

frmDocument::frmDocument(QWidget* parent) : QWidget(parent), FormWindow(this) {
    setObjectName(QStringLiteral("frmDocument"));
    setWindowTitle(QStringLiteral("frmDocument"));
    setWindowIcon(QIcon(picturePixmap(Picture::Log)));
    resize(twipsSize(6000, 8100));
    loadForm();
}
