/*
 * MainTimer makes its QTimer on the first get() and records it in one list, so stopMainTimers can
 * stop them all. An entry whose timer was deleted reads as null and is skipped.
 */
#include "mainwindow/maintimers.h"

#include <QCoreApplication>
#include <QList>

namespace {

QList<QPointer<QTimer>>& madeTimers() {
    static QList<QPointer<QTimer>> timers;
    return timers;
}

} // namespace

QTimer& MainTimer::get() {
    // The QPointer is also null after the timer was deleted, and then a new timer is made.
    if (!m_timer) {
        m_timer = new QTimer(QCoreApplication::instance());
        m_timer->setObjectName(QString::fromLatin1(m_name));
        m_timer->setInterval(m_interval);
        QObject::connect(m_timer, &QTimer::timeout, m_handler);
        madeTimers().append(m_timer);
    }
    return *m_timer;
}

void stopMainTimers() {
    for (const QPointer<QTimer>& timer : madeTimers())
        if (timer)
            timer->stop();
}
