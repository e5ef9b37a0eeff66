/*
 * Makes named labels and buttons, placed only when given a valid rectangle, and tool tips that
 * never render as markup.
 */
#include "toolkit/widgets/controls.h"

#include <QLabel>
#include <QPushButton>
#include <QTextDocument>

QLabel* makeLabel(QWidget* parent, const char* name, const QString& text, const QRect& where) {
    auto* label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    if (where.isValid())
        label->setGeometry(where);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& text, const QRect& where) {
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    if (where.isValid())
        button->setGeometry(where);
    return button;
}

QString plainTip(const QString& text) {
    // Text that looks like markup is escaped into preformatted rich text, keeping its whitespace;
    // other text passes as is.
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpacePre) : text;
}
