/*
 * Detects a restore from minimised by comparing the state change event's old state with the
 * window's current state.
 */
#include "status/widgets/restoreevent.h"

#include <QWidget>
#include <QWindowStateChangeEvent>

bool isRestoredFromMinimised(const QEvent* event, const QWidget* window) {
    if (event->type() != QEvent::WindowStateChange)
        return false;
    const auto* change = static_cast<const QWindowStateChangeEvent*>(event);
    return (change->oldState() & Qt::WindowMinimized) && !(window->windowState() & Qt::WindowMinimized);
}
