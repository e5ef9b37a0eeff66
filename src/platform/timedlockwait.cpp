#include "platform/timedlockwait.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace timedlockwait {

namespace {

// A signal of its own ends the wait: sent by a timer to this thread alone, and let in only while the thread waits.
// Without SA_RESTART, so that the waiting call returns.
int wakeSignal() {
    static const int signal = [] {
        const int chosen = SIGRTMAX - 1;
        struct sigaction action = {};
        action.sa_handler = [](int) {};
        sigemptyset(&action.sa_mask);
        sigaction(chosen, &action, nullptr);
        return chosen;
    }();
    return signal;
}

timespec afterMs(int ms) {
    return {ms / 1000, long(ms % 1000) * 1000000L};
}

} // namespace

struct flock byteRange(short type, int first, int last) {
    struct flock range = {};
    range.l_type = type;
    range.l_whence = SEEK_SET;
    range.l_start = first;
    range.l_len = last - first + 1;
    return range;
}

Result awaitFreeBytes(int file, int first, int last, int timeoutMs) {
    const int signal = wakeSignal();
    sigset_t wake;
    sigemptyset(&wake);
    sigaddset(&wake, signal);
    sigset_t before;
    pthread_sigmask(SIG_BLOCK, &wake, &before);

    struct sigevent event = {};
    event.sigev_notify = SIGEV_THREAD_ID;
    event.sigev_signo = signal;
    event._sigev_un._tid = gettid();
    timer_t timer = {};
    Result result = Result::Failed;
    if (timer_create(CLOCK_MONOTONIC, &event, &timer) == 0) {
        // Again every few milliseconds after the time: a signal that came just before the wait began is followed
        // by another one.
        const itimerspec times = {afterMs(5), afterMs(std::max(1, timeoutMs))};
        timer_settime(timer, 0, &times, nullptr);
        struct flock range = byteRange(F_WRLCK, first, last);
        sigset_t open = before;
        sigdelset(&open, signal);
        pthread_sigmask(SIG_SETMASK, &open, nullptr);
        const int rc = fcntl(file, F_OFD_SETLKW, &range);
        const int error = errno;
        pthread_sigmask(SIG_BLOCK, &wake, nullptr);
        timer_delete(timer);
        if (rc == 0) {
            range.l_type = F_UNLCK;
            fcntl(file, F_OFD_SETLK, &range);
            result = Result::Free;
        } else if (error == EINTR) {
            result = Result::TimedOut;
        }
        // A wake sent before the timer went is taken here, not by whatever the thread does next.
        const timespec none = {};
        while (sigtimedwait(&wake, nullptr, &none) > 0) {
        }
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    return result;
}

} // namespace timedlockwait
