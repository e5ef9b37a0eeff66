#include "toolkit/widgets/cascadeplace.h"

#include "toolkit/cascade.h"
#include "toolkit/widgets/screenplace.h"
#include "toolkit/widgets/twips.h"

#include <QApplication>
#include <QLayout>
#include <QMargins>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace {

QMargins frameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect inside = window.geometry();
    return {inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom()};
}

// The frame that the window manager puts around a top-level window: that of a framed top-level window (the main
// window's; a hidden one keeps the frame it last had), else a title bar of the style's height.
QMargins decorations() {
    for (const QWidget* framed : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = framed->windowType();
        if ((type != Qt::Window && type != Qt::Dialog) || framed->windowFlags().testFlag(Qt::FramelessWindowHint))
            continue;
        if (const QMargins margins = frameMargins(*framed); !margins.isNull())
            return margins;
    }
    return {0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0};
}

} // namespace

QPoint cascadePlaceOn(const QRect& area, const QSize& frame, qint32& windowCount, qint32 left) {
    // Moved in from the edges, a step keeps its offset from the steps before along the edge that has room, so it
    // hides none of them; starting over early would open it exactly on the first.
    return fittedInto(QRect(screenTwips(cascadePlace(windowCount, left)), frame), area).topLeft();
}

void placeOnCascade(QWidget& window, qint32& windowCount, qint32 left) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen) {
        window.move(screenTwips(cascadePlace(windowCount, left)));
        return;
    }
    // A layout that fixes the window's size fixes it now, not at the show.
    if (QLayout* layout = window.layout())
        layout->activate();
    const QSize frame = window.size().grownBy(decorations());
    window.move(cascadePlaceOn(screen->availableGeometry(), frame, windowCount, left));
}
