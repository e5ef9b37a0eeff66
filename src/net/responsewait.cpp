#include "net/responsewait.h"

#include "dictionary/adminfields.h"
#include "platform/variant.h"
#include "session/classDBAdmin.h"
#include "util/randomutil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <limits>

bool gbolResponseWait = false;

namespace {

// One running wait: its own event loop, and whether the pause timer ended it.
struct Wait {
    QEventLoop loop;
    bool ended = false;
};

QList<Wait*>& runningWaits() {
    static QList<Wait*> waits;
    return waits;
}

// tmrPause: ends every running wait; the innermost returns first, the outer ones as control comes back to them.
void tmrPause_Timer() {
    gbolResponseWait = false;
    for (Wait* w : runningWaits()) {
        w->ended = true;
        w->loop.quit();
    }
}

QTimer* tmrPause() {
    static QPointer<QTimer> timer;
    if (!timer) {
        timer = new QTimer(QCoreApplication::instance());
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer); // a coarse timer may end a wait 5% early
        QObject::connect(timer, &QTimer::timeout, tmrPause_Timer);
    }
    return timer;
}

// The timer counts milliseconds in 32 bits.
constexpr qint32 kLongestWaitSeconds = std::numeric_limits<qint32>::max() / 1000;

} // namespace

ResponseWait runResponseWait() {
    if (!QCoreApplication::instance())
        return ResponseWait::NotStarted;
    const auto seconds = roundToInt32(randomInRange(fieldA39.lngMinValue, gobjDBAdmin.intRandomInterval));
    if (!seconds || *seconds < 0 || *seconds > kLongestWaitSeconds)
        return ResponseWait::NotStarted;
    gbolResponseWait = true;
    tmrPause()->start(*seconds * 1000);
    Wait wait;
    runningWaits().append(&wait);
    wait.loop.exec();
    runningWaits().removeOne(&wait);
    if (!wait.ended) {
        gbolResponseWait = false;
        tmrPause()->stop();
    }
    return wait.ended ? ResponseWait::Completed : ResponseWait::Abandoned;
}

bool waitRandomResponseInterval() {
    return runResponseWait() == ResponseWait::Completed;
}
