#pragma once

#include <QObject>

class QSocketNotifier;

// The signals by which the system asks a program to end (SIGTERM, SIGHUP, SIGINT), delivered through the event
// loop instead of ending the process at once. The handler only notes that a signal came and writes its number to a
// pipe that the loop watches, so nothing unsafe runs inside it. A signal that was ignored when the process started
// (nohup, a shell's background job) stays ignored.

// Puts the handlers in place, before any object or event loop exists, so that a signal from the process's first
// instant on waits for the loop instead of ending the process; the first TerminationSignals takes them over. False
// when they could not be put in place: the signals keep their actions.
bool installTerminationHandlers();
// Whether one of the signals came since the handlers were put in place, also while no loop has read it yet.
bool terminationSignalArrived();

// One object at a time; the actions from before the handlers come back when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // False when the signals could not be taken over: they keep their default actions.
    bool isWatching() const { return m_notifier != nullptr; }

signals:
    // One of the signals arrived; each arrival is delivered once.
    void arrived(int signalNumber);

private:
    void readPipe();

    QSocketNotifier* m_notifier = nullptr;
};
