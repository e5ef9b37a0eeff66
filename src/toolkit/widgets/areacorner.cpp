#include "toolkit/widgets/areacorner.h"

#include "toolkit/widgets/twips.h"
#include "toolkit/widgets/windowplaced.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace {

void recordPlace(QWidget* window, const QPoint& place) {
    for (const auto& [name, pixels] : {std::pair{"lngFormTop", place.y()}, std::pair{"lngFormLeft", place.x()}})
        if (window && window->property(name).isValid())
            window->setProperty(name, pixelsInTwips(pixels));
}

// Keeps a frame at its corner until the window manager has placed the main window (and answered the main window's
// own fit of that place); it goes with the frame, or once done.
class CornerKeeper : public QObject {
public:
    CornerKeeper(QMdiSubWindow* frame, QMdiArea* area, WindowPlaced* mainWindow, AreaCorner corner)
        : QObject(frame), m_frame(frame), m_area(area), m_mainWindow(mainWindow), m_corner(std::move(corner)) {
        for (QWidget* watched : {static_cast<QWidget*>(frame), area->viewport()})
            watched->installEventFilter(this);
        // After the main window's own fit, which is connected first.
        connect(mainWindow, &WindowPlaced::placed, this, &CornerKeeper::settle);
    }

    // The move marks the frame as placed, also where it already stands: the area places no frame of its own
    // accord that was moved.
    void place() {
        m_placed = m_corner(m_area->viewport()->size(), m_frame->size());
        m_frame->move(m_placed);
        recordPlace(m_frame->widget(), m_placed);
    }

    bool eventFilter(QObject*, QEvent* event) override {
        if (m_done)
            return false;
        if (m_frame->pos() != m_placed) {
            // Moved by someone else (a hidden frame tells only when it shows): it keeps the place it was given.
            finish();
        } else if (event->type() == QEvent::Resize) {
            place();
        }
        return false;
    }

private:
    void settle() {
        if (m_done)
            return;
        place();
        // The main window changed its place as it was placed: its area has its size once the window manager answered.
        if (m_mainWindow->isPlaced())
            finish();
    }

    void finish() {
        m_done = true;
        deleteLater();
    }

    QMdiSubWindow* m_frame;
    QMdiArea* m_area;
    WindowPlaced* m_mainWindow;
    AreaCorner m_corner;
    QPoint m_placed;
    bool m_done = false;
};

} // namespace

void placeAtCorner(QMdiSubWindow* frame, AreaCorner corner) {
    QMdiArea* area = frame ? frame->mdiArea() : nullptr;
    if (!area)
        return;
    WindowPlaced* mainWindow = WindowPlaced::of(area->window());
    auto* keeper = new CornerKeeper(frame, area, mainWindow, std::move(corner));
    keeper->place();
    // The main window is placed on the screen with the size it shows: the corner is taken now.
    if (mainWindow->isPlaced())
        delete keeper;
}
