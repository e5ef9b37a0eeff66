#pragma once

#include <QObject>

class QSocketNotifier;

// The signals by which the system asks a program to end (SIGTERM, SIGHUP, SIGINT), delivered through the event
// loop instead of ending the process at once. The handler only writes the signal's number to a pipe that the loop
// watches, so nothing unsafe runs inside it. One object at a time; the default actions come back when it goes.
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
