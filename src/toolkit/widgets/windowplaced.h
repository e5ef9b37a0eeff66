#pragma once

#include <QObject>
#include <QTimer>
#include <optional>

class QWidget;

// Says when the window manager has placed a top-level window that came on the screen: shown, or brought back from
// minimised or hidden. It has placed it once the window is on the screen (visible, not minimised, exposed) and
// neither its place, its size nor its state has changed for a while: a window manager frames, constrains and may
// animate a window in several steps, each told on its own. It tells placed() once each time the window comes on
// the screen. What changes a placed window (a maximise, a user's move or resize, a tiling) is no placing, except a
// state the program asks for while it places the window: the window is placed once the window system has shown it.
class WindowPlaced : public QObject {
    Q_OBJECT
public:
    // The one of a top-level window, made with its first use; it goes with the window.
    static WindowPlaced* of(QWidget* window);

    // The window came on the screen and the window manager has not done yet.
    bool pending() const { return m_pending; }
    // The window manager has placed the window since it last came on the screen.
    bool isPlaced() const { return m_placed && !m_pending; }
    // The program has just changed the placed window's place or size: the window is placed again once the window
    // manager has answered. A few times at most each time the window comes on the screen, so that a window manager
    // that never agrees ends the exchange; false once they are used.
    bool awaitAnswer();
    // The program has just asked the window system for a state (a maximise) as part of placing the window: the
    // window is placed again once the window system has reported that state, however late, and the window manager's
    // steps to it are done. A window manager that never reports it is taken to have refused after a long while.
    void awaitState(Qt::WindowStates asked);

signals:
    void placed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit WindowPlaced(QWidget* window);
    void comesOnScreen();
    void settle();
    void stateAnswered();

    QWidget* m_window;
    QTimer m_quiet;
    QTimer m_stateRefused;
    std::optional<Qt::WindowStates> m_awaitedState;
    bool m_pending = false;
    bool m_placed = false;
    int m_answers = 0;
};
