/*
 * Shows a sub-window's inner widget icon on its frame, once at once and then through an event
 * filter each time the widget's icon changes.
 */
#include "toolkit/widgets/mdiframeicon.h"

#include <QEvent>
#include <QMdiSubWindow>

namespace {

class IconFollower : public QObject {
public:
    explicit IconFollower(QMdiSubWindow* frame) : QObject(frame), m_frame(frame) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The frame's new icon reaches the window again, as the icon of its parent.
        if (m_copying || event->type() != QEvent::WindowIconChange || watched != m_frame->widget())
            return false;
        // While the flag is set, an icon change that the copy itself brings about is not copied
        // again.
        m_copying = true;
        m_frame->setWindowIcon(m_frame->widget()->windowIcon());
        m_copying = false;
        return false;
    }

private:
    QMdiSubWindow* m_frame;
    bool m_copying = false;
};

} // namespace

void frameFollowsIcon(QMdiSubWindow* frame) {
    QWidget* window = frame ? frame->widget() : nullptr;
    if (!window)
        return;
    frame->setWindowIcon(window->windowIcon());
    // The filter is a child of the frame, so Qt deletes it with the frame.
    window->installEventFilter(new IconFollower(frame));
}
