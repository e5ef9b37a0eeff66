#include "toolkit/widgets/windowplaced.h"

#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <QWindowStateChangeEvent>

namespace {

// How long a window that came on the screen stays unchanged before it counts as placed: longer than a window
// manager takes between the steps of framing, constraining or animating it.
constexpr int kQuietMs = 300;
// How often the program may change a window it was placing and wait for the window manager's answer.
constexpr int kAnswers = 3;
// How long a state the program asked for may take to be reported: far longer than a loaded machine's window manager
// takes to answer.
constexpr int kStateRefusedMs = 10000;

} // namespace

WindowPlaced* WindowPlaced::of(QWidget* window) {
    if (auto* known = window->findChild<WindowPlaced*>(QString(), Qt::FindDirectChildrenOnly))
        return known;
    return new WindowPlaced(window);
}

WindowPlaced::WindowPlaced(QWidget* window) : QObject(window), m_window(window) {
    m_quiet.setSingleShot(true);
    m_quiet.setInterval(kQuietMs);
    connect(&m_quiet, &QTimer::timeout, this, &WindowPlaced::settle);
    m_stateRefused.setSingleShot(true);
    m_stateRefused.setInterval(kStateRefusedMs);
    connect(&m_stateRefused, &QTimer::timeout, this, &WindowPlaced::stateAnswered);
    window->installEventFilter(this);
}

bool WindowPlaced::awaitAnswer() {
    if (m_answers >= kAnswers)
        return false;
    ++m_answers;
    m_pending = true;
    m_quiet.start();
    return true;
}

void WindowPlaced::awaitState(Qt::WindowStates asked) {
    m_awaitedState = asked;
    m_pending = true;
    m_stateRefused.start();
}

void WindowPlaced::stateAnswered() {
    m_awaitedState.reset();
    m_stateRefused.stop();
    if (m_pending)
        m_quiet.start();
}

bool WindowPlaced::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::Show:
        if (watched == m_window)
            comesOnScreen();
        break;
    case QEvent::WindowStateChange:
        // Back from minimised, the window comes on the screen again.
        if (watched == m_window && (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMinimized) &&
            !m_window->isMinimized()) {
            comesOnScreen();
            break;
        }
        // The native window hears the window system's reports alone.
        if (const auto* native = qobject_cast<const QWindow*>(watched);
            native && m_awaitedState && (native->windowStates() & *m_awaitedState) == *m_awaitedState) {
            stateAnswered();
            break;
        }
        [[fallthrough]];
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Expose:
        if (m_pending)
            m_quiet.start();
        break;
    default:
        break;
    }
    return false;
}

void WindowPlaced::comesOnScreen() {
    m_pending = true;
    m_answers = 0;
    m_awaitedState.reset();
    m_stateRefused.stop();
    // The native window tells when the window system shows it.
    if (QWindow* native = m_window->windowHandle()) {
        native->removeEventFilter(this);
        native->installEventFilter(this);
    }
    m_quiet.start();
}

void WindowPlaced::settle() {
    // Minimised or hidden again before it was placed: it is placed once it comes back. A state asked for is still
    // to come: placed once it has.
    if (m_awaitedState || !m_pending || !m_window->isVisible() || m_window->isMinimized())
        return;
    const QWindow* native = m_window->windowHandle();
    if (!native || !native->isExposed()) {
        m_quiet.start();
        return;
    }
    m_pending = false;
    m_placed = true;
    emit placed();
}
