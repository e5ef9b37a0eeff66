// The road of a notification inside one client: sendNotification to the handler's dispatch of the client's own
// note, beside a raw datagram on the same kind of socket. Sends datagrams: run inside isolated-net.
#include "dictionary/initDataDictionary.h"
#include "net/datagram.h"
#include "net/notificationhandler.h"
#include "net/notificationmode.h"
#include "net/notificationsocket.h"
#include "net/receiveNotification.h"
#include "net/sendNotification.h"
#include "platform/environment.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <benchmark/benchmark.h>
#include <cstdio>

namespace {

// The raw socket binds to this port and also sends to it, and it differs from kNotifyPort, so the
// raw round trip and the notification socket each get their own datagrams.
constexpr qint32 kRawPort = 47401;
constexpr qint32 kNotifyPort = 47402;
const QString kSubject = QStringLiteral("Lunch");
const QString kMessage = QStringLiteral("At noon, in the small meeting room; bring the quarterly figures.");

// Counts each note the handler dispatches and quits its loop on each one, so a benchmark waiting
// in loop.exec() resumes once its note has arrived.
class Arrivals : public NotificationHandler {
public:
    void getNewNote(const QString&, const QString&, const QString&) override {
        ++count;
        loop.quit();
    }
    int count = 0;
    QEventLoop loop;
};

// One round trip per iteration: the packed payload is sent to the socket's own port, then the loop
// runs until dataArrival quits it.
void BM_RawUdpRoundTrip(benchmark::State& state) {
    UdpSendReceive socket;
    socket.bind(kRawPort);
    // The remote port is the bound port, so the socket receives what it sends.
    socket.setRemotePort(kRawPort);
    // The payload is packed the same way a notification is, so the raw anchor carries a datagram
    // of the same size.
    const QByteArray payload = packNotification(
        NotificationDatagram{"5", "127.0.0.5", "5", "2", "06/14/2003", "09:05:33 AM", "DB", kSubject, kMessage}.join());
    QEventLoop loop;
    QObject::connect(&socket, &UdpSendReceive::dataArrival, &loop, &QEventLoop::quit);
    for (auto _ : state) {
        // A failed send ends the run with an error instead of waiting in a loop that no datagram
        // would ever quit.
        if (!socket.sendData(payload)) {
            state.SkipWithError("send failed");
            break;
        }
        loop.exec();
    }
}
BENCHMARK(BM_RawUdpRoundTrip)->UseRealTime();

void BM_SendNotificationToDispatch(benchmark::State& state) {
    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    resetWinsockUDPSendReceive();
    Arrivals arrivals;
    setNotificationHandler(&arrivals);
    for (auto _ : state) {
        // QEventLoop::quit only stops a loop that is already running. If the note is dispatched
        // during sendNotification, the count has already moved and exec is skipped, so the
        // iteration does not block.
        const int before = arrivals.count;
        if (!sendNotification("5", modeNumber(NotificationMode::NewNote), "06/14/2003", "09:05:33 AM", kSubject,
                              kMessage)) {
            state.SkipWithError("send failed");
            break;
        }
        if (arrivals.count == before)
            arrivals.loop.exec();
    }
    // The handler and socket are locals of this function, so they are unregistered before they are
    // destroyed.
    setNotificationHandler(nullptr);
    attachNotificationSocket(nullptr);
}
BENCHMARK(BM_SendNotificationToDispatch)->UseRealTime();

// The CPU part alone: coding, sealing, opening, filtering and dispatching, no socket.
void BM_PackAndReceive(benchmark::State& state) {
    Arrivals arrivals;
    setNotificationHandler(&arrivals);
    // The text is built once from the local address and the database ID that main sets. It is
    // packed again in every iteration.
    const QString text = NotificationDatagram{"5",           localIPAddress(),          "5",      "2",     "06/14/2003",
                                              "09:05:33 AM", gobjDBAdmin.strDatabaseID, kSubject, kMessage}
                             .join();
    // A datagram of its own each time: a receiver drops copies.
    for (auto _ : state)
        receiveNotification(packNotification(text));
    setNotificationHandler(nullptr);
}
BENCHMARK(BM_PackAndReceive);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // Off an isolated network the program prints a notice and exits 0 without running anything.
    if (!onlyLoopbackNetwork()) {
        std::fputs("bench_notification sends broadcasts: run it inside isolated-net\n", stderr);
        return 0;
    }
    // The workstation's address is looked up as the program does (no BREVANTIX_LOCAL_IP).
    qunsetenv("BREVANTIX_LOCAL_IP");
    initDataDictionary();
    // These settings are read by the benchmarks, so they are set before RunSpecifiedBenchmarks:
    // the database ID, 240 key characters, the notification port, and user 5, which matches the
    // "5" passed to sendNotification.
    gobjDBAdmin.strDatabaseID = QStringLiteral("DB-BENCH");
    gobjDBAdmin.strKeys = QString(240, QLatin1Char('k'));
    gobjDBAdmin.lngUDPPort = kNotifyPort;
    gobjMyPreferences.lngUserID = 5;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
