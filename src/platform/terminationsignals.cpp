#include "platform/terminationsignals.h"

#include <QList>
#include <QSocketNotifier>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

constexpr std::array kSignals = {SIGTERM, SIGHUP, SIGINT};

int g_pipe[2] = {-1, -1};
std::array<struct sigaction, kSignals.size()> g_previous{};
std::array<bool, kSignals.size()> g_taken{};
// Written in the handler and read on the main thread: lock-free, so that the handler may touch it.
std::atomic<bool> g_arrived{false};
static_assert(std::atomic<bool>::is_always_lock_free);
bool g_watched = false; // a TerminationSignals reads the pipe

extern "C" void noteSignal(int signalNumber) {
    const int saved = errno;
    g_arrived.store(true);
    const auto byte = static_cast<unsigned char>(signalNumber);
    // A full pipe drops the byte: enough are already waiting to be read.
    [[maybe_unused]] const ssize_t written = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

void takeSignals() {
    struct sigaction action {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < kSignals.size(); ++i) {
        struct sigaction current {};
        // Ignored from the start: whoever started the process asked for it to live on through that signal.
        if (::sigaction(kSignals[i], nullptr, &current) != 0 || current.sa_handler == SIG_IGN)
            continue;
        g_taken[i] = ::sigaction(kSignals[i], &action, &g_previous[i]) == 0;
    }
}

void giveSignalsBack() {
    for (std::size_t i = 0; i < kSignals.size(); ++i)
        if (std::exchange(g_taken[i], false))
            ::sigaction(kSignals[i], &g_previous[i], nullptr);
    for (int& fd : g_pipe) {
        if (fd >= 0)
            ::close(fd);
        fd = -1;
    }
    g_arrived.store(false);
}

} // namespace

bool installTerminationHandlers() {
    if (g_pipe[0] >= 0)
        return true;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    takeSignals();
    return true;
}

bool terminationSignalArrived() {
    return g_arrived.load();
}

TerminationSignals::TerminationSignals(QObject* parent) : QObject(parent) {
    if (g_watched || !installTerminationHandlers())
        return;
    g_watched = true;
    // Bytes written before the loop existed are waiting in the pipe and read at its first turn.
    m_notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
}

TerminationSignals::~TerminationSignals() {
    if (!m_notifier)
        return;
    delete m_notifier;
    giveSignalsBack();
    g_watched = false;
}

void TerminationSignals::readPipe() {
    // Everything waiting is read before anyone hears of it, so that a receiver running an event loop is not
    // called again for the same bytes.
    QList<int> arrivals;
    unsigned char bytes[16];
    ssize_t count = 0;
    while ((count = ::read(g_pipe[0], bytes, sizeof bytes)) > 0)
        arrivals.append(QList<int>(bytes, bytes + count));
    for (const int signalNumber : arrivals)
        emit arrived(signalNumber);
}
