#pragma once

#include <QPointer>
#include <QTimer>

// A timer of the main window, made on first use as a child of the application (so it goes with it), stopped,
// named by its control name and running its handler on each timeout.
class MainTimer {
public:
    MainTimer(const char* name, int intervalMs, void (*handler)())
        : m_name(name), m_interval(intervalMs), m_handler(handler) {}
    QTimer& get();

private:
    const char* m_name;
    int m_interval;
    void (*m_handler)();
    QPointer<QTimer> m_timer;
};

// Stops every timer made so far: the main window has gone.
void stopMainTimers();
