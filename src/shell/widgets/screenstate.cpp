#include "shell/widgets/screenstate.h"

#include "session/classMyPreferences.h"

#include <QWidget>

namespace {

constexpr qint32 kNormal = 0;
constexpr qint32 kMaximised = 2;

qint32 visualMode(Qt::WindowStates state) {
    return (state & Qt::WindowMaximized) ? kMaximised : kNormal;
}

} // namespace

bool ScreenState::offScreen() const {
    if (m_state == State::NotShown)
        return m_minimiseAtStart || (m_start & Qt::WindowMinimized);
    return m_state == State::Minimised || m_state == State::InTray;
}

void ScreenState::enter(State state) {
    m_state = state;
    m_confirmed = false;
}

void ScreenState::remember() {
    gobjMyPreferences.intCurVisualMode = visualMode(m_window.windowState());
}

void ScreenState::show(bool inTray) {
    if (m_state != State::NotShown)
        return;
    const bool startsMinimised = m_start & Qt::WindowMinimized;
    // A start minimised comes back in the state the profile load gave.
    if (!startsMinimised)
        gobjMyPreferences.intCurVisualMode = visualMode(m_start);
    const Qt::WindowStates state = m_start | (m_minimiseAtStart ? Qt::WindowMinimized : Qt::WindowNoState);
    if (state != Qt::WindowNoState)
        m_window.setWindowState(state);
    // A start minimised to the tray lives in the tray alone: the window is never mapped.
    if (inTray && startsMinimised) {
        enter(State::InTray);
        return;
    }
    enter((state & Qt::WindowMinimized) ? State::Minimised : State::Shown);
    m_window.setVisible(true);
}

void ScreenState::minimise() {
    switch (m_state) {
    case State::NotShown:
        m_minimiseAtStart = true;
        return;
    case State::Shown:
        remember();
        enter(State::Minimised);
        m_window.showMinimized();
        return;
    default:
        return;
    }
}

void ScreenState::toTray(bool trayCanBringBack) {
    if (!trayCanBringBack) {
        minimise();
        return;
    }
    if (m_state == State::NotShown || m_state == State::InTray)
        return;
    if (m_state == State::Shown)
        remember();
    enter(State::InTray);
    m_window.hide();
}

void ScreenState::bringBack() {
    if (m_state == State::NotShown)
        return;
    if (m_state != State::Shown) {
        enter(State::Shown);
        // Whatever the window system said of the window while it was away: it comes back as it left.
        m_window.setWindowState(gobjMyPreferences.intCurVisualMode == kMaximised ? Qt::WindowMaximized
                                                                                 : Qt::WindowNoState);
        m_window.show();
    }
    m_window.raise();
    m_window.activateWindow();
}

void ScreenState::reported(Qt::WindowStates states) {
    const bool minimised = states & Qt::WindowMinimized;
    switch (m_state) {
    case State::Shown:
        // A report of minimised before the window showed is an older one; after, the user minimised it.
        if (minimised && m_confirmed)
            m_state = State::Minimised;
        m_confirmed = m_confirmed || !minimised;
        return;
    case State::Minimised:
        // A report of another state before the window system told minimised is a step on its way there; after, the
        // window was brought back (from the task bar).
        if (!minimised && m_confirmed)
            m_state = State::Shown;
        m_confirmed = m_confirmed || minimised;
        return;
    default:
        // Hidden in the tray or not shown yet: what the window system says of the window is no state it shows.
        return;
    }
}

void ScreenState::exposed() {
    if (m_state == State::Shown)
        m_confirmed = true;
}

void ScreenState::shownByCode() {
    if (m_state == State::NotShown || m_state == State::InTray)
        enter(m_window.isMinimized() ? State::Minimised : State::Shown);
}
