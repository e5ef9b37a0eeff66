#pragma once

class QEvent;
class QWidget;

// Whether the event is the window's state change from minimised back to shown: a board window that skipped
// refreshes while minimised catches up then.
bool isRestoredFromMinimised(const QEvent* event, const QWidget* window);
