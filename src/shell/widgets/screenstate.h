#pragma once

#include <QElapsedTimer>
#include <QRect>
#include <Qt>

class QWidget;

// The main window's state on the screen, and the only ways the program changes it: show (the end of the load),
// minimise, to the tray, and bring back. The window's events feed it: what the window system reports of its
// state, that it shows the window, and that the window was shown from code.
//
// A report that contradicts the program's last request is a step on the window manager's way there, or an older
// report: until the window system has shown that it did what was asked (a report of minimised for a minimise; the
// window shown for the others), such reports change nothing. So the order in which the reports arrive does not
// matter. Once it has, the reports are the window manager's or the user's doing: minimised and brought back by
// the task bar, maximised, or restored.
//
// To the tray, the window is hidden from the state it is in: withdrawn, never minimised first. The state it comes
// back in (normal or maximised) is classMyPreferences.intCurVisualMode, which the window records when it leaves
// the screen and while it is on it.
//
// A window that goes on the screen maximised (the start, back from the tray, or back from minimised where it was
// minimised before it was shown) comes on the screen in normal state at its normal size and place, and is maximised
// once the window manager has placed it there and the window has fitted that place (WindowPlaced): a window manager
// keeps the size and place a window has in normal state, and from when it is mapped (icewm), as the ones to give
// back when it unmaximises. Its normal size and place are the last it had in normal state on the screen: a window
// manager may say anything of a window that is away (metacity empties its state), and may tell a window its
// maximised place, in one or more steps, before it tells the state, so the steps just before the report of
// maximised are the maximise's own.
class ScreenState {
public:
    enum class State { NotShown, Shown, Minimised, InTray };

    explicit ScreenState(QWidget& window) : m_window(window) {}

    State state() const { return m_state; }
    // The state the window shows in when the load shows it (normal, maximised or minimised).
    void setStartState(Qt::WindowStates state) { m_start = state; }
    // Minimised, in the tray, or to be shown minimised.
    bool offScreen() const;
    // Shown, and the window system has shown it in the state it is to have: its place and state are what the user
    // sees.
    bool onScreen() const { return m_state == State::Shown && m_confirmed && !m_maximiseOncePlaced; }

    // The end of the load: in the start state, at once minimised where minimise() came first; in the tray instead
    // where it is to start minimised and a tray can bring it back.
    void show(bool inTray);
    void minimise();
    // Hidden where a tray can bring it back; otherwise it only minimises.
    void toTray(bool trayCanBringBack);
    // Back from minimised or the tray in the remembered state, in front; a window on the screen comes to the front.
    void bringBack();

    // The window system's report of the window's state.
    void reported(Qt::WindowStates states);
    // The window was moved or resized.
    void placeChanged();
    // The window system shows the window.
    void exposed();
    // The window manager has placed the window on the screen, and the window has fitted that place.
    void placed();
    // Shown from code other than these ways in: on the screen in the state the window has.
    void shownByCode();

private:
    void remember();
    void enter(State state);
    // On the screen in normal state at the normal size (at its last normal place where it was shown before),
    // maximised once placed.
    void showToMaximise(bool shownBefore);
    // The window took its last place just now: one of a window manager's steps.
    bool placeJustChanged() const;

    QWidget& m_window;
    State m_state = State::NotShown;
    Qt::WindowStates m_start = Qt::WindowNoState;
    // Asked to minimise before the window was shown.
    bool m_minimiseAtStart = false;
    // The window system has shown that it did what was last asked.
    bool m_confirmed = false;
    // In normal state (or minimised from it), to be maximised once placed on the screen.
    bool m_maximiseOncePlaced = false;
    Qt::WindowStates m_reported = Qt::WindowNoState;
    // The window's last place in normal state, the one before it, and how long ago it took the last.
    QRect m_normalPlace;
    QRect m_placeBefore;
    QElapsedTimer m_sincePlaceChanged;
};
