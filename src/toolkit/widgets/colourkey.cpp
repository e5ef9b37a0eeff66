/*
 * Builds the read-only colour keys of list windows and paints them, putting a kind's row colours
 * into the palette's base and text roles.
 */
#include "toolkit/widgets/colourkey.h"

#include "toolkit/widgets/twips.h"

#include <QLineEdit>

QLineEdit* makeColourKey(QWidget* parent, const char* name, const QString& text, int minWidth) {
    auto* key = new QLineEdit(text, parent);
    key->setObjectName(QString::fromLatin1(name));
    key->setReadOnly(true);
    key->setFocusPolicy(Qt::NoFocus);
    // The width is the larger of minWidth and the text's advance plus 180 twips; the height is
    // fixed at 285 twips.
    key->setMinimumSize(qMax(twips(minWidth), key->fontMetrics().horizontalAdvance(text) + twips(180)), twips(285));
    return key;
}

void paintColourKey(QLineEdit* key, const QColor& back, const QColor& fore) {
    QPalette palette = key->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    key->setPalette(palette);
}
