/*
 * Fits top-level windows to their screen's available geometry in frame terms. The frame's size is
 * taken as at least the widget's size, and the difference is treated as decorations that are kept
 * when the widget is resized. The screen is the one under the frame's centre, else the window's
 * own, else the primary.
 */
#include "toolkit/widgets/screenplace.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame's size once shown; before the first show the frame is not known yet and the window's own size stands
// for it.
QSize frameSize(const QWidget& window) {
    return window.frameGeometry().size().expandedTo(window.size());
}

const QScreen* screenOf(const QWidget& window, const QRect& frame) {
    if (const QScreen* screen = QGuiApplication::screenAt(frame.center()))
        return screen;
    return window.screen() ? window.screen() : QGuiApplication::primaryScreen();
}

} // namespace

void sizeForScreen(QWidget& window) {
    // Unlike keepOnScreen, this takes the window's own screen or the primary, not the one under
    // the frame.
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size();
    const QSize frame = frameSize(window);
    const QSize decorations = frame - window.size();
    // Only shrinks. Example: room 1920x1040, widget 990x1070, decorations 10x30, so the frame is
    // 1000x1100; the widget is bounded to 1910x1010 and becomes 990x1010.
    if (frame.width() > room.width() || frame.height() > room.height())
        window.resize(window.size().boundedTo(room - decorations));
}

bool inNormalState(const QWidget& window) {
    return !(window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen));
}

int widestOnScreen(const QWidget& window) {
    const QRect frame(window.frameGeometry().topLeft(), frameSize(window));
    const QScreen* screen = screenOf(window, frame);
    if (!screen)
        return window.width();
    // Example: work area 1920 wide and a 1000-wide frame around a 990-wide widget gives 1920 - 10
    // = 1910.
    return screen->availableGeometry().width() - (frame.width() - window.width());
}

QRect fittedInto(const QRect& frame, const QRect& area) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
    // The size is already bounded, so pulling right and bottom in and then pushing left and top
    // out leaves every edge inside. Example: area 1920 wide, frame at x 1800 and 300 wide; its
    // right edge 2099 is moved to 1919, so it starts at 1620.
    if (fitted.right() > area.right())
        fitted.moveRight(area.right());
    if (fitted.bottom() > area.bottom())
        fitted.moveBottom(area.bottom());
    if (fitted.left() < area.left())
        fitted.moveLeft(area.left());
    if (fitted.top() < area.top())
        fitted.moveTop(area.top());
    return fitted;
}

void keepOnScreen(QWidget& window) {
    if (!inNormalState(window))
        return;
    const QRect frame(window.frameGeometry().topLeft(), frameSize(window));
    const QScreen* screen = screenOf(window, frame);
    if (!screen)
        return;
    const QRect fitted = fittedInto(frame, screen->availableGeometry());
    // Shrinks the widget by exactly what the frame lost, keeping the decorations, then moves the
    // frame's top left.
    if (fitted.size() != frame.size())
        window.resize(window.size() - (frame.size() - fitted.size()));
    if (fitted.topLeft() != frame.topLeft())
        window.move(fitted.topLeft());
}
