#include "toolkit/widgets/screenplace.h"

#include <QEvent>
#include <QGuiApplication>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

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

// Puts the frame back at its place once the window shows with its frame. A place given before the first show
// lands the inside of the window there instead when the window already has its native window, the frame being
// unknown until the window manager has framed it; saved again from the frame, the place then crept up by the
// height of the title bar at every start.
class FramePlace : public QObject {
public:
    FramePlace(QWidget& window, QPoint place) : QObject(&window), m_window(window), m_place(place) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == &m_window && event->type() == QEvent::Show && m_window.windowHandle())
            m_window.windowHandle()->installEventFilter(this);
        else if (event->type() == QEvent::Expose && m_window.isVisible())
            settle();
        return false;
    }

private:
    void settle() {
        // Unframed (no window manager) the inside is the frame, which is then where it belongs.
        if (m_window.frameGeometry().topLeft() != m_place && m_window.geometry().topLeft() == m_place)
            m_window.move(m_place);
        m_window.removeEventFilter(this);
        if (m_window.windowHandle())
            m_window.windowHandle()->removeEventFilter(this);
        deleteLater();
    }

    QWidget& m_window;
    const QPoint m_place;
};

} // namespace

void placeOnScreen(QWidget& window, std::optional<QPoint> saved) {
    if (saved && fitsOnAScreen(QRect(*saved, frameSize(window)))) {
        window.move(*saved);
        if (!window.isVisible())
            new FramePlace(window, *saved);
        return;
    }
    const QScreen* here = QGuiApplication::screenAt(window.frameGeometry().center());
    keepWithin(window, here ? here : QGuiApplication::primaryScreen());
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
