#pragma once

#include "platform/boxes.h"
#include "platform/terminationsignals.h"

#include <QObject>

// Ends the program through its closing steps when the system ends it by a signal (SIGTERM, SIGHUP, SIGINT: kill, a
// service manager, a logout, a shutdown): a close that the program did not ask for, with the AutoLog OUT of such a
// close, the layout saved, the windows unloaded and the connection closed, and without waiting for anyone. From
// the first signal on, every box gets its escape answer without showing; the modal windows and menus open at that
// moment are cancelled first, so that the close runs outside their loops. A signal during the start-up closes the
// program as soon as its main window runs. Later signals change nothing.
class SystemClose : public QObject {
    Q_OBJECT
public:
    explicit SystemClose(QObject* parent = nullptr);
    ~SystemClose() override;

    // The start-up is done and the main window runs.
    void programRunning();
    // Whether a signal asked the program to end.
    bool requested() const { return m_requested; }

private:
    void begin();
    void closeWhenFree();

    TerminationSignals m_signals;
    QuietBoxes m_quietBoxes;
    BoxService* m_previousBoxes = nullptr;
    bool m_requested = false;
    bool m_running = false;
    bool m_closing = false;
    int m_waits = 0;
};
