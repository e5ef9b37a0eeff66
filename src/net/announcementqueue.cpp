#include "net/announcementqueue.h"

#include "net/responsewait.h"
#include "util/trap.h"

#include <QCoreApplication>
#include <QTimer>
#include <deque>

namespace {

struct Queue {
    std::deque<std::function<void()>> waiting;
    qsizetype due = 0;   // how many at the front have had their wait
    bool acting = false; // an announcement acts (and may run the event loop inside)
};

Queue& queue() {
    static Queue q;
    return q;
}

void actNext();

void nextTurn() {
    if (QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), actNext);
    else
        actNext();
}

void waitEnded() {
    queue().due = qsizetype(queue().waiting.size());
    nextTurn();
}

// Starts the wait for what is queued, unless a wait runs or announcements are acting. One that cannot start lets
// them act at once.
void waitForQueued() {
    const Queue& q = queue();
    if (q.waiting.empty() || q.acting || q.due > 0 || gbolResponseWait)
        return;
    if (!waitRandomResponseInterval(waitEnded))
        waitEnded();
}

void actNext() {
    Queue& q = queue();
    if (q.acting)
        return;
    if (q.due == 0 || q.waiting.empty()) {
        q.due = 0;
        waitForQueued();
        return;
    }
    const std::function<void()> action = std::move(q.waiting.front());
    q.waiting.pop_front();
    --q.due;
    q.acting = true;
    try {
        action();
    } catch (...) {
        traceFailure("actNext");
        // An announcement that fails is dropped.
    }
    q.acting = false;
    if (q.due > 0)
        nextTurn();
    else
        waitForQueued();
}

} // namespace

bool queueAnnouncement(std::function<void()> action) {
    Queue& q = queue();
    if (qsizetype(q.waiting.size()) >= kAnnouncementQueueCapacity)
        return false;
    q.waiting.push_back(std::move(action));
    waitForQueued();
    return true;
}

qsizetype queuedAnnouncements() {
    return qsizetype(queue().waiting.size());
}

void dropQueuedAnnouncements() {
    queue().waiting.clear();
    queue().due = 0;
    cancelResponseWait();
}
