#include "vacation/widgets/vacationcontrols.h"

#include "toolkit/widgets/controls.h"

#include <QLabel>

QLabel* makeBoldLabel(QWidget* parent, const char* name, const QString& text) {
    QLabel* label = makeLabel(parent, name, text);
    QFont bold = label->font();
    bold.setBold(true);
    bold.setPointSizeF(9.75);
    label->setFont(bold);
    return label;
}
