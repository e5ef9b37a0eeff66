#pragma once

#include "platform/boxes.h"
#include "platform/terminationsignals.h"

#include <QObject>
#include <QSet>
#include <QTimer>

// Ends the program through its closing steps when the system ends it by a signal (SIGTERM, SIGHUP, SIGINT: kill, a
// service manager, a logout, a shutdown): a close that the program did not ask for, with the AutoLog OUT of such a
// close, the layout saved, the windows unloaded and the connection closed, and without waiting for anyone. From
// the first signal on, also before the event loop has read it, no window comes on screen and every box gets its
// escape answer without showing: the modal windows and menus open at that moment are ended one after the other,
// the front one first, and every modal window opened later at once, the program's own windows as its own close
// ends them and any other (a file dialog, a toolkit's question) as the user's Escape or close box would, so that
// the close runs outside their loops. A signal during the start-up ends the start-up's windows the same way and lets
// the start-up run on to its end without showing anything, then closes the program. The signals that come before the
// close has begun (SIGTERM and SIGHUP together, as a session's end sends them) are one request; a signal that came
// already and comes again once the close is under way ends the process at once, with the closing steps that need no
// window.
class SystemClose : public QObject {
    Q_OBJECT
public:
    explicit SystemClose(QObject* parent = nullptr);
    ~SystemClose() override;

    // The start-up is done and the main window runs.
    void programRunning();
    // Whether a signal asked the program to end, also one that the event loop has not read yet.
    bool requested() const { return m_requested || terminationSignalArrived(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void begin(int signalNumber);
    void closeWhenFree();

    TerminationSignals m_signals;
    QuietBoxes m_quietBoxes;
    QTimer m_next; // the next step of the close: the next window ended, or the close itself
    BoxService* m_previousBoxes = nullptr;
    bool m_requested = false;
    bool m_running = false;
    bool m_closeBegun = false; // the first step of the close ran
    bool m_closing = false;
    int m_waits = 0;
    QSet<int> m_heard; // the signals that came
};

// Whether the system asked the running program to end (a SystemClose lives and heard a signal).
bool systemCloseRequested();
