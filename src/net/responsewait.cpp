/*
 * Runs at most one random pause at a time without blocking. waitRandomResponseInterval draws the
 * seconds, stores the callback in g_ended, raises gbolResponseWait and starts the single-shot
 * timer. When it fires, tmrPause_Timer clears the flag and then calls the callback once.
 * cancelResponseWait stops the timer and drops the callback. The timer is made on first use, as a
 * child of the application object.
 */
#include "net/responsewait.h"

#include "dictionary/adminfields.h"
#include "platform/variant.h"
#include "session/classDBAdmin.h"
#include "util/randomutil.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <limits>
#include <utility>

bool gbolResponseWait = false;

namespace {

QPointer<QTimer> g_pause;
std::function<void()> g_ended;

// tmrPause: the wait is over.
void tmrPause_Timer() {
    gbolResponseWait = false;
    // The callback is taken out and the flag cleared before the call, so a callback that starts a
    // new wait is accepted and its own callback is not wiped afterwards.
    if (const auto ended = std::exchange(g_ended, {}))
        ended();
}

QTimer* tmrPause() {
    if (!g_pause) {
        g_pause = new QTimer(QCoreApplication::instance());
        g_pause->setSingleShot(true);
        g_pause->setTimerType(Qt::PreciseTimer); // a coarse timer may end a wait 5% early
        QObject::connect(g_pause, &QTimer::timeout, tmrPause_Timer);
    }
    return g_pause;
}

// The timer counts milliseconds in 32 bits.
constexpr qint32 kLongestWaitSeconds = std::numeric_limits<qint32>::max() / 1000;

} // namespace

bool waitRandomResponseInterval(std::function<void()> ended) {
    if (gbolResponseWait || !QCoreApplication::instance())
        return false;
    const auto seconds = roundToInt32(randomInRange(fieldA39.lngMinValue, gobjDBAdmin.intRandomInterval));
    // This is checked before any state changes: 2147483647 / 1000 gives at most 2147483 seconds,
    // and 2147483 * 1000 = 2147483000 still fits the timer's 32-bit milliseconds.
    if (!seconds || *seconds < 0 || *seconds > kLongestWaitSeconds)
        return false;
    g_ended = std::move(ended);
    gbolResponseWait = true;
    tmrPause()->start(*seconds * 1000);
    return true;
}

void cancelResponseWait() {
    if (g_pause)
        g_pause->stop();
    g_ended = {};
    gbolResponseWait = false;
}
