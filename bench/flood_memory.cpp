// Peak memory and answer time of a client under a flood of copies of one notification, beside the raw anchor: a
// bare QUdpSocket on the same port that only drains it. Sends datagrams: run it inside isolated-net.
//   flood_memory [SENDERS=6] [COPIES=1000000] [RUNS=3] [DISTINCT=0]
// Each run starts one receiver process and SENDERS sender processes, each sending COPIES copies of one sealed note
// announcement, or with DISTINCT=1 as many announcements each sealed afresh, or with DISTINCT=2 as many each sealed
// afresh and naming an address of its own (a sender of its own). The receiver reports its resident memory
// when idle and its peak (VmHWM); the answer time runs from the end of the flood (every sender done) to the receiver's
// answer on its standard input. Medians of the runs.
#include "dictionary/initDataDictionary.h"
#include "net/datagram.h"
#include "net/notificationsocket.h"
#include "platform/udpsocket.h"
#include "session/classDBAdmin.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkDatagram>
#include <QProcess>
#include <QSocketNotifier>
#include <QUdpSocket>
#include <algorithm>
#include <cstdio>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// Both the sender and receiver processes use this port, through useSettings and kPort.
constexpr qint32 kPort = 47391;

// Every process calls this, so the senders and the receiver share the same dictionary, database
// ID, port and keys. The keys come from a formula on the index, so each process builds identical
// ones.
void useSettings() {
    initDataDictionary();
    gobjDBAdmin.strDatabaseID = QStringLiteral("DB-FLOOD-1");
    gobjDBAdmin.lngUDPPort = kPort;
    QString keys;
    for (int i = 0; i < 240; ++i)
        keys.append(QChar(char16_t(35 + (i * 11) % 90)));
    gobjDBAdmin.strKeys = keys;
}

// A field of /proc/self/status in kB.
qint64 statusKB(const QByteArray& field) {
    // Returns -1 when the file cannot be opened or the field is absent. Otherwise it returns the
    // first word after the field name, e.g. "VmHWM:   123456 kB" gives 123456.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith(field))
            return line.mid(field.size()).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

void say(const QByteArray& line) {
    std::fputs((line + '\n').constData(), stdout);
    // The flush lets the parent, which reads through a pipe, see each line at once.
    std::fflush(stdout);
}

// The values 0, 1 and 2 match DISTINCT on the command line.
enum class Flood { Copies, Distinct, DistinctSenders };

int send(qint64 copies, Flood flood, int process) {
    useSettings();
    NotificationDatagram note{QStringLiteral("9"),
                              QStringLiteral("127.0.0.99"),
                              QStringLiteral("0"),
                              QStringLiteral("2"),
                              QStringLiteral("12/14/2026"),
                              QStringLiteral("09:00:00 PM"),
                              gobjDBAdmin.strDatabaseID,
                              QString(),
                              QString()};
    QByteArray datagram = packNotification(note.join());
    UdpSendReceive socket;
    socket.setRemotePort(kPort);
    for (qint64 i = 0; i < copies; ++i) {
        // Each process owns 16 second-octet values. For example, process 1 with i = 70000 gives
        // 10.(16+1).(273%256).(70000%256) = 10.17.17.112.
        if (flood == Flood::DistinctSenders)
            note.strSenderAddress =
                QStringLiteral("10.%1.%2.%3").arg(process * 16 + i / 65536 % 16).arg(i / 256 % 256).arg(i % 256);
        // The first iteration reuses the datagram packed before the loop. In the distinct modes,
        // every later copy is sealed afresh.
        if (flood != Flood::Copies && i > 0)
            datagram = packNotification(note.join());
        socket.sendData(datagram);
    }
    return 0;
}

// In raw mode a bare socket drains the port; otherwise the notification socket is attached. Each
// stdin line gets an answer with the idle and peak memory, and "exit", end of input or a read
// error quits.
int receive(QCoreApplication& app, bool raw) {
    useSettings();
    QUdpSocket bare;
    UdpSendReceive client;
    if (raw) {
        bare.bind(QHostAddress::AnyIPv4, kPort, QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
        QObject::connect(&bare, &QUdpSocket::readyRead, &bare, [&bare] {
            // Each datagram is read and discarded, up to 8192 bytes.
            while (bare.hasPendingDatagrams())
                bare.receiveDatagram(8192);
        });
    } else {
        attachNotificationSocket(&client);
        resetWinsockUDPSendReceive();
    }
    // Idle memory is read after the socket is set up but before any flood.
    const qint64 idle = statusKB("VmRSS:");
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QObject::connect(&input, &QSocketNotifier::activated, &app, [&] {
        char line[64] = {};
        // The buffer is zeroed and the read is capped at 63 bytes, so the text always ends in a
        // zero.
        if (::read(STDIN_FILENO, line, sizeof line - 1) <= 0 || QByteArray(line).startsWith("exit")) {
            app.quit();
            return;
        }
        say("answer " + QByteArray::number(idle) + ' ' + QByteArray::number(statusKB("VmHWM:")));
    });
    // The parent waits for this line before it starts the senders.
    say("ready");
    const int rc = app.exec();
    attachNotificationSocket(nullptr);
    return rc;
}

struct RunFigures {
    double idleMB = 0, peakMB = 0, answerMs = 0, floodSeconds = 0;
};

RunFigures floodOnce(const QString& mode, int senders, qint64 copies, int kind) {
    RunFigures figures;
    QProcess receiver;
    receiver.start(QCoreApplication::applicationFilePath(), {QStringLiteral("receive"), mode});
    // If the receiver does not report ready within 10 seconds, the run returns all-zero figures.
    if (!receiver.waitForReadyRead(10000))
        return figures;
    // Discards the "ready" line so the next line read is the answer.
    receiver.readAll();
    QElapsedTimer flood;
    flood.start();
    std::vector<std::unique_ptr<QProcess>> sending;
    for (int i = 0; i < senders; ++i) {
        sending.push_back(std::make_unique<QProcess>());
        sending.back()->start(QCoreApplication::applicationFilePath(), {QStringLiteral("send"), QString::number(copies),
                                                                        QString::number(kind), QString::number(i)});
    }
    for (auto& s : sending)
        s->waitForFinished(-1);
    // The flood time also covers starting the sender processes.
    figures.floodSeconds = flood.elapsed() / 1000.0;
    QElapsedTimer answer;
    answer.start();
    receiver.write("ping\n");
    // Waits until a full line is in, giving up after 30 seconds without data.
    while (!receiver.canReadLine() && receiver.waitForReadyRead(30000)) {
    }
    figures.answerMs = answer.nsecsElapsed() / 1e6;
    // The answer reads "answer IDLE PEAK" in kB, and dividing by 1024 gives MB. A missing word
    // counts as 0.
    const QList<QByteArray> words = receiver.readLine().trimmed().split(' ');
    figures.idleMB = words.value(1).toDouble() / 1024;
    figures.peakMB = words.value(2).toDouble() / 1024;
    receiver.write("exit\n");
    receiver.waitForFinished(10000);
    return figures;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    // For an even count this takes the upper middle value, e.g. index 2 of 4. An empty list gives
    // 0.
    return values.empty() ? 0 : values[values.size() / 2];
}

int orchestrate(int senders, qint64 copies, int runs, int kind) {
    const char* what[] = {"copies", "distinct datagrams", "datagrams of distinct senders"};
    std::printf("%d senders x %lld %s, median of %d runs\n", senders, static_cast<long long>(copies),
                what[std::clamp(kind, 0, 2)], runs);
    std::printf("%-7s %9s %9s %12s %10s %9s\n", "mode", "idle MB", "peak MB", "above idle", "answer ms", "flood s");
    // Raw runs all go first, then client runs, and each mode gets its own receiver per run.
    for (const QString& mode : {QStringLiteral("raw"), QStringLiteral("client")}) {
        std::vector<double> idle, peak, above, answer, flood;
        for (int r = 0; r < runs; ++r) {
            const RunFigures f = floodOnce(mode, senders, copies, kind);
            idle.push_back(f.idleMB);
            peak.push_back(f.peakMB);
            // The rise above idle is taken per run, and the median of those differences is
            // printed.
            above.push_back(f.peakMB - f.idleMB);
            answer.push_back(f.answerMs);
            flood.push_back(f.floodSeconds);
        }
        std::printf("%-7s %9.1f %9.1f %12.1f %10.1f %9.1f\n", qPrintable(mode), median(idle), median(peak),
                    median(above), median(answer), median(flood));
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    // The child modes are dispatched before the network check, so only the orchestrating parent
    // checks it.
    if (args.value(1) == QLatin1String("send"))
        return send(args.value(2).toLongLong(), Flood(std::clamp(args.value(3).toInt(), 0, 2)), args.value(4).toInt());
    if (args.value(1) == QLatin1String("receive"))
        return receive(app, args.value(2) == QLatin1String("raw"));
    if (!onlyLoopbackNetwork()) {
        std::fputs("run inside isolated-net: the flood is broadcast\n", stderr);
        return 2;
    }
    // Defaults are 6 senders, 1,000,000 copies and 3 runs. DISTINCT is clamped to 0 through 2.
    return orchestrate(args.size() > 1 ? args[1].toInt() : 6, args.size() > 2 ? args[2].toLongLong() : 1000000,
                       args.size() > 3 ? args[3].toInt() : 3, std::clamp(args.value(4).toInt(), 0, 2));
}
