/*
 * Gives the vacation windows their shared look: one background colour painted on a window and any
 * controls passed with it, and the vacation picture as the window icon.
 */
#include "vacation/widgets/vacationlook.h"

#include "toolkit/widgets/colours.h"
#include "toolkit/widgets/pictures.h"

#include <QIcon>
#include <QPalette>
#include <QWidget>

namespace {

constexpr quint32 kVacationBackground = 0xC0FFFF;

} // namespace

void paintVacationColours(QWidget* window, const QList<QWidget*>& controls) {
    // The window is put first, so it and each listed control get the same Window colour;
    // autoFillBackground is needed for a child widget to paint that colour.
    for (QWidget* widget : QList<QWidget*>{window} + controls) {
        QPalette palette = widget->palette();
        palette.setColor(QPalette::Window, bgrColour(kVacationBackground));
        widget->setPalette(palette);
        widget->setAutoFillBackground(true);
    }
}

void setVacationIcon(QWidget* window) {
    window->setWindowIcon(QIcon(picturePixmap(Picture::Vacation)));
}
