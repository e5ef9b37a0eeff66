#include "toolkit/widgets/screenplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

// The frame's size once shown; before the first show the frame is not known yet and the window's own size stands
// for it.
QSize frameSize(const QWidget& window) {
    return window.frameGeometry().size().expandedTo(window.size());
}

void sizeForScreen(QWidget& window) {
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize room = screen->availableGeometry().size();
    const QSize frame = frameSize(window);
    const QSize decorations = frame - window.size();
    if (frame.width() > room.width() || frame.height() > room.height())
        window.resize(window.size().boundedTo(room - decorations));
}

// Keeps the window on the screen once the window manager has framed and placed it: at the first move that the
// window system reports with a frame around the window. Until then the frame, and where the window is, are not
// known (a window without a window manager has no frame and needs no second look).
class KeptOnceFramed : public QObject {
public:
    explicit KeptOnceFramed(QWidget& window) : QObject(&window), m_window(window) { window.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Move && event->spontaneous() && framed())
            settle();
        return false;
    }

private:
    bool framed() const { return m_window.isVisible() && m_window.frameGeometry() != m_window.geometry(); }
    void settle() {
        m_window.removeEventFilter(this);
        keepOnScreen(m_window);
        deleteLater();
    }

    QWidget& m_window;
};

} // namespace

void openWithinScreen(QWidget& window) {
    sizeForScreen(window);
    new KeptOnceFramed(window);
}

QRect fittedInto(const QRect& frame, const QRect& area) {
    QRect fitted(frame.topLeft(), frame.size().boundedTo(area.size()));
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
    if (window.isMaximized() || window.isFullScreen())
        return;
    const QRect frame(window.frameGeometry().topLeft(), frameSize(window));
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen)
        screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect fitted = fittedInto(frame, screen->availableGeometry());
    if (fitted.size() != frame.size())
        window.resize(window.size() - (frame.size() - fitted.size()));
    if (fitted.topLeft() != frame.topLeft())
        window.move(fitted.topLeft());
}
