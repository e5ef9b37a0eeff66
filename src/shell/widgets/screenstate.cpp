#include "shell/widgets/screenstate.h"

#include "session/classMyPreferences.h"
#include "toolkit/widgets/screenplace.h"
#include "toolkit/widgets/windowplaced.h"

#include <QWidget>

#include <utility>

namespace {

constexpr qint32 kNormal = 0;
constexpr qint32 kMaximised = 2;
// A window manager's steps to a new place, and its report of the state the place is for, follow each other this
// closely.
constexpr qint64 kStepsApart = 500;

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

void ScreenState::showToMaximise(bool shownBefore) {
    m_window.setWindowState(Qt::WindowNoState);
    // A window hidden maximised keeps the maximised size until it is given its normal one. One not shown yet has
    // no place of its own: the window manager places it.
    if (shownBefore && m_normalPlace.isValid())
        m_window.setGeometry(m_normalPlace);
    m_maximiseOncePlaced = true;
    m_window.setVisible(true);
}

void ScreenState::remember() {
    gobjMyPreferences.intCurVisualMode = m_maximiseOncePlaced ? kMaximised : visualMode(m_window.windowState());
}

void ScreenState::show(bool inTray) {
    if (m_state != State::NotShown)
        return;
    const bool startsMinimised = m_start & Qt::WindowMinimized;
    // A start minimised comes back in the state the profile load gave.
    if (!startsMinimised)
        gobjMyPreferences.intCurVisualMode = visualMode(m_start);
    // Maximised once placed, also where it is minimised first: the window manager has its normal place.
    const Qt::WindowStates state =
        (m_start & ~Qt::WindowMaximized) | (m_minimiseAtStart ? Qt::WindowMinimized : Qt::WindowNoState);
    if (state != Qt::WindowNoState)
        m_window.setWindowState(state);
    // A start minimised to the tray lives in the tray alone: the window is never mapped.
    if (inTray && startsMinimised) {
        enter(State::InTray);
        return;
    }
    enter((state & Qt::WindowMinimized) ? State::Minimised : State::Shown);
    m_maximiseOncePlaced = m_start & Qt::WindowMaximized;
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
        const bool fromTray = m_state == State::InTray;
        enter(State::Shown);
        // Whatever the window system said of the window while it was away: it comes back as it left. From the tray
        // it is mapped anew; a minimised one the window manager still keeps, with its normal size, and maximised
        // where it was minimised so.
        const bool maximised = gobjMyPreferences.intCurVisualMode == kMaximised;
        if (maximised && (fromTray || m_maximiseOncePlaced)) {
            showToMaximise(fromTray);
        } else {
            m_maximiseOncePlaced = false;
            m_window.setWindowState(maximised ? Qt::WindowMaximized : Qt::WindowNoState);
            m_window.show();
        }
    }
    m_window.raise();
    m_window.activateWindow();
}

bool ScreenState::placeJustChanged() const {
    return m_sincePlaceChanged.isValid() && m_sincePlaceChanged.elapsed() < kStepsApart;
}

void ScreenState::placeChanged() {
    if (m_state != State::Shown || !inNormalState(m_window) || m_window.geometry() == m_normalPlace)
        return;
    // A window manager may take more than one step to a place: the place before is the one before them all.
    if (!placeJustChanged())
        m_placeBefore = m_normalPlace;
    m_normalPlace = m_window.geometry();
    m_sincePlaceChanged.start();
}

void ScreenState::reported(Qt::WindowStates states) {
    const bool nowMaximised = (states & Qt::WindowMaximized) && !(m_reported & Qt::WindowMaximized);
    m_reported = states;
    if (nowMaximised && placeJustChanged())
        m_normalPlace = m_placeBefore;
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

void ScreenState::placed() {
    if (m_state != State::Shown || !std::exchange(m_maximiseOncePlaced, false))
        return;
    // The window manager's steps to maximise begin here, after those that placed the window; the window is placed
    // once it has maximised it.
    m_sincePlaceChanged.invalidate();
    m_window.setWindowState(Qt::WindowMaximized);
    WindowPlaced::of(&m_window)->awaitState(Qt::WindowMaximized);
}

void ScreenState::shownByCode() {
    if (m_state == State::NotShown || m_state == State::InTray)
        enter(m_window.isMinimized() ? State::Minimised : State::Shown);
}
