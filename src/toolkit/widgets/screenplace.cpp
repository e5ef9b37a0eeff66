#include "toolkit/widgets/screenplace.h"

#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>

namespace {

// The frame's size once shown; before the first show the frame is not known yet and the window's own size stands
// for it.
QSize frameSize(const QWidget& window) {
    return window.frameGeometry().size().expandedTo(window.size());
}

bool fitsOnAScreen(const QRect& frame) {
    for (const QScreen* screen : QGuiApplication::screens())
        if (screen->availableGeometry().contains(frame))
            return true;
    return false;
}

void keepWithin(QWidget& window, const QScreen* screen) {
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size();
    const QSize frame = frameSize(window);
    const QSize decorations = frame - window.size();
    if (frame.width() > room.width() || frame.height() > room.height())
        window.resize(window.size().boundedTo(room - decorations));
}

} // namespace

void placeOnScreen(QWidget& window, std::optional<QPoint> saved) {
    if (saved && fitsOnAScreen(QRect(*saved, frameSize(window)))) {
        window.move(*saved);
        return;
    }
    const QScreen* here = QGuiApplication::screenAt(window.frameGeometry().center());
    keepWithin(window, here ? here : QGuiApplication::primaryScreen());
}
