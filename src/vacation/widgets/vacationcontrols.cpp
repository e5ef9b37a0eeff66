/*
 * Builds the small controls the vacation windows share: a read-only colour-key box sized to fit
 * its text, a palette change that colours such a box, and a bold caption made from the toolkit's
 * makeLabel. Each maker only creates and styles the control.
 */
#include "vacation/widgets/vacationcontrols.h"

#include "toolkit/widgets/controls.h"
#include "toolkit/widgets/twips.h"

#include <QLabel>
#include <QLineEdit>

QLineEdit* makeColourKey(QWidget* parent, const char* name, const QString& text, int minWidthTwips) {
    auto* key = new QLineEdit(text, parent);
    key->setObjectName(QString::fromLatin1(name));
    key->setReadOnly(true);
    // The key only shows a colour and a word, so it is skipped by the keyboard as well as by
    // editing.
    key->setFocusPolicy(Qt::NoFocus);
    // The width is the larger of the caller's minimum and the text's pixel width plus a 180-twip
    // margin, so long text still fits; the height is a fixed 285 twips.
    key->setMinimumSize(qMax(twips(minWidthTwips), key->fontMetrics().horizontalAdvance(text) + twips(180)),
                        twips(285));
    return key;
}

void paintColourKey(QLineEdit* key, const QColor& back, const QColor& fore) {
    QPalette palette = key->palette();
    palette.setColor(QPalette::Base, back);
    palette.setColor(QPalette::Text, fore);
    key->setPalette(palette);
}

QLabel* makeBoldLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, text);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    label->setFont(bold);
    return label;
}
