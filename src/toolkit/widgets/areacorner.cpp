#include "toolkit/widgets/areacorner.h"

#include "toolkit/widgets/twips.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWindow>

namespace {

// How long the main window stays unchanged on the screen before its area's size counts as the one it shows with:
// longer than a window manager takes to frame, maximise or bring back a window.
constexpr int kSettleMs = 300;

// The main window comes on the screen, back from minimised or hidden, or the window manager still moves it there.
bool comesUp(QEvent::Type type) {
    return type == QEvent::Show || type == QEvent::WindowStateChange || type == QEvent::Move;
}

bool onScreen(const QWidget* window) {
    return window->isVisible() && !window->isMinimized();
}

bool exposed(const QWidget* window) {
    const QWindow* handle = window->windowHandle();
    return onScreen(window) && handle && handle->isExposed();
}

void recordPlace(QWidget* window, const QPoint& place) {
    for (const auto& [name, pixels] : {std::pair{"lngFormTop", place.y()}, std::pair{"lngFormLeft", place.x()}})
        if (window && window->property(name).isValid())
            window->setProperty(name, pixelsInTwips(pixels));
}

// Keeps a frame at its corner until the area has its size on the screen; it goes with the frame, or once done.
class CornerKeeper : public QObject {
public:
    CornerKeeper(QMdiSubWindow* frame, QMdiArea* area, AreaCorner corner)
        : QObject(frame), m_frame(frame), m_area(area), m_mainWindow(area->window()), m_corner(std::move(corner)) {
        m_settled.setSingleShot(true);
        m_settled.setInterval(kSettleMs);
        connect(&m_settled, &QTimer::timeout, this, &CornerKeeper::settle);
        for (QWidget* watched : {static_cast<QWidget*>(frame), area->viewport(), m_mainWindow})
            watched->installEventFilter(this);
    }

    // The move marks the frame as placed, also where it already stands: the area places no frame of its own
    // accord that was moved.
    void place() {
        m_placed = m_corner(m_area->viewport()->size(), m_frame->size());
        m_frame->move(m_placed);
        recordPlace(m_frame->widget(), m_placed);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (m_done)
            return false;
        const QEvent::Type type = event->type();
        if (m_frame->pos() != m_placed) {
            // Moved by someone else (a hidden frame tells only when it shows): it keeps the place it was given.
            finish();
        } else if (type == QEvent::Resize || (watched == m_mainWindow && comesUp(type))) {
            place();
            if (onScreen(m_mainWindow))
                m_settled.start();
        }
        return false;
    }

private:
    void settle() {
        // Minimised or hidden again before the window manager showed it: the corner waits for it to come back.
        if (!onScreen(m_mainWindow))
            return;
        if (!exposed(m_mainWindow)) {
            m_settled.start();
            return;
        }
        finish();
    }

    void finish() {
        m_done = true;
        m_settled.stop();
        deleteLater();
    }

    QMdiSubWindow* m_frame;
    QMdiArea* m_area;
    QWidget* m_mainWindow;
    AreaCorner m_corner;
    QPoint m_placed;
    QTimer m_settled;
    bool m_done = false;
};

} // namespace

void placeAtCorner(QMdiSubWindow* frame, AreaCorner corner) {
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    auto* keeper = new CornerKeeper(frame, area, std::move(corner));
    keeper->place();
    // Already on the screen with the size it shows: the corner is taken now.
    if (exposed(area->window()))
        delete keeper;
}
