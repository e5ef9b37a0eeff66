#pragma once

class QMdiArea;
class QPushButton;
class QMdiSubWindow;
class QWidget;

// The bulletin board's windows that live in the main window's MDI area, each inside a sub-window that carries
// its frame: a title, a close box, a minimise box when asked for, and no maximise box. The frame keeps the size
// the window's layout gives it.

// Puts the window into the area; its sub-window.
QMdiSubWindow* addToMdiArea(QWidget* window, QMdiArea* area, bool minimise);
// The widget that carries the window's frame: its sub-window, or the window itself outside an MDI area.
QWidget* frameOf(QWidget* window);
// The MDI area the window lives in; nullptr outside one.
QMdiArea* mdiAreaOf(const QWidget* window);
// Shows an open window again, restored, as the area's active window.
void bringForward(QWidget* window);
// Gives the frame the size of the window as its layout now wants it.
void fitFrame(QWidget* window);
// Lets the sub-window go with its window, for a window that unloads.
void releaseFrame(QWidget* window);

// A window that is no dialog has no default or cancel button of its own: Enter anywhere in the window clicks the
// default button, Escape the cancel button.
void setDefaultButton(QWidget* window, QPushButton* button);
void setCancelButton(QWidget* window, QPushButton* button);
