// A signal in the program's first instants, while it is still making its connection to the display: the program
// ends through its close, and nothing comes on the screen after the signal.
#include "placedprogram.h"
#include "platform/udpsocket.h"
#include "support/builtdatabase.h"
#include "support/desk.h"
#include "support/managedscreen.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLocalSocket>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QtEndian>
#include <csignal>
#include <gtest/gtest.h>
#include <memory>
#include <unistd.h>
#include <vector>

namespace {

// One client of a display relay and its own connection to the X server: the client's bytes are held until the
// connection passes, then everything goes both ways; the window maps that the client asks for are counted.
class RelayedClient {
public:
    // The client's socket outlives this (the listener owns it): its signals reach this only through m_server.
    RelayedClient(QTcpSocket* client, const QString& serverSocket) : m_client(client), m_serverSocket(serverSocket) {
        QObject::connect(m_client, &QTcpSocket::readyRead, &m_server, [this] { fromClient(m_client->readAll()); });
        QObject::connect(&m_server, &QLocalSocket::connected, [this] { fromClient(QByteArray()); });
        QObject::connect(&m_server, &QLocalSocket::readyRead, [this] { m_client->write(m_server.readAll()); });
        QObject::connect(&m_server, &QLocalSocket::disconnected, [this] { m_client->disconnectFromHost(); });
        QObject::connect(m_client, &QTcpSocket::disconnected, &m_server, [this] { m_server.disconnectFromServer(); });
    }

    // Connects to the X server (without waiting: a loaded machine may take its time) and passes the bytes once
    // connected.
    void pass() {
        if (m_passing)
            return;
        m_passing = true;
        m_server.connectToServer(m_serverSocket);
    }
    bool connected() const { return m_server.state() == QLocalSocket::ConnectedState; }
    QString serverState() const {
        return QString::number(int(m_server.state())) + " " + m_server.errorString() +
               " passing=" + QString::number(m_passing) + " held=" + QString::number(m_held.size());
    }
    bool hasSentBytes() const { return !m_held.isEmpty() || !m_scan.isEmpty() || m_setUp; }
    int mapRequests() const { return m_maps; }

private:
    void fromClient(const QByteArray& bytes) {
        m_held += bytes;
        if (!connected() || m_held.isEmpty())
            return;
        m_server.write(m_held);
        m_scan += m_held;
        m_held.clear();
        scan();
    }

    // Reads the requests: the connection's set-up first, then requests of a length given in 4-byte units, 0 for
    // a big request whose length follows.
    void scan() {
        const auto u16 = [this](qsizetype at) {
            return m_little ? qFromLittleEndian<quint16>(m_scan.constData() + at)
                            : qFromBigEndian<quint16>(m_scan.constData() + at);
        };
        const auto u32 = [this](qsizetype at) {
            return m_little ? qFromLittleEndian<quint32>(m_scan.constData() + at)
                            : qFromBigEndian<quint32>(m_scan.constData() + at);
        };
        const auto padded = [](qsizetype n) { return (n + 3) / 4 * 4; };
        for (;;) {
            qsizetype length = 0;
            if (!m_setUp) {
                if (m_scan.size() < 12)
                    return;
                m_little = m_scan.at(0) == 'l';
                length = 12 + padded(u16(6)) + padded(u16(8));
            } else {
                if (m_scan.size() < 8)
                    return;
                length = qsizetype(u16(2)) * 4;
                if (length == 0)
                    length = qsizetype(u32(4)) * 4;
            }
            if (length == 0 || m_scan.size() < length)
                return;
            constexpr char kMapWindow = 8;
            if (m_setUp && m_scan.at(0) == kMapWindow)
                ++m_maps;
            m_setUp = true;
            m_scan.remove(0, length);
        }
    }

    QTcpSocket* m_client;
    QString m_serverSocket;
    QLocalSocket m_server;
    QByteArray m_held;
    QByteArray m_scan;
    bool m_passing = false;
    bool m_setUp = false;
    bool m_little = true;
    int m_maps = 0;
};

// Stands between a program and the X server of a screen, as a display on a TCP port: holds the bytes of its first
// client (the program) until released; every later client (one the program starts, such as a session bus
// launched through the display) passes straight through.
class DisplayRelay {
public:
    explicit DisplayRelay(const QString& screenDisplay) : m_serverSocket("/tmp/.X11-unix/X" + screenDisplay.mid(1)) {
        for (int number = 100 + int(QCoreApplication::applicationPid() % 300); number < 500; ++number)
            if (m_listener.listen(QHostAddress::LocalHost, quint16(6000 + number))) {
                m_display = QStringLiteral("127.0.0.1:%1").arg(number);
                break;
            }
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] {
            while (QTcpSocket* socket = m_listener.nextPendingConnection()) {
                m_clients.push_back(std::make_unique<RelayedClient>(socket, m_serverSocket));
                if (m_clients.size() > 1 || m_released)
                    m_clients.back()->pass();
            }
        });
    }

    QString display() const { return m_display; }
    // The program has connected and sent its first bytes, which are held.
    bool clientWaiting() const { return !m_clients.empty() && m_clients.front()->hasSentBytes(); }

    void release() {
        m_released = true;
        if (!m_clients.empty())
            m_clients.front()->pass();
    }
    // The program's connection reached the X server.
    bool passing() const { return !m_clients.empty() && m_clients.front()->connected(); }
    QString state() const {
        QString text = QString::number(m_clients.size()) + " clients:";
        for (const auto& client : m_clients)
            text += " [" + client->serverState() + "]";
        return text;
    }

    int mapRequests() const {
        int maps = 0;
        for (const auto& client : m_clients)
            maps += client->mapRequests();
        return maps;
    }

private:
    QString m_serverSocket;
    QString m_display;
    QTcpServer m_listener;
    std::vector<std::unique_ptr<RelayedClient>> m_clients;
    bool m_released = false;
};

bool waitFor(const std::function<bool()>& done, int milliseconds) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < milliseconds)
        QTest::qWait(5);
    return done();
}

struct EarlySignalCase {
    const char* name;
    int signalNumber;
};

class EarlySignalTest : public testing::TestWithParam<EarlySignalCase> {};

TEST_P(EarlySignalTest, WhileTheDisplayConnectsEndsTheProgramThroughItsCloseWithNoWindowOnTheScreen) {
    if (!onlyLoopbackNetwork())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    if (const QStringList missing = ManagedScreen::missingTools(); !missing.isEmpty())
        GTEST_SKIP() << "not installed: " << missing.join(", ").toStdString();
    ManagedScreen screen;
    ASSERT_FALSE(screen.display().isEmpty());
    DisplayRelay relay(screen.display());
    ASSERT_FALSE(relay.display().isEmpty());
    BuiltDatabase db;
    ASSERT_TRUE(db.build());
    Desk desk{db.path, "Ann Lee"};
    PlacedProgram program(desk);
    ASSERT_TRUE(program.placed());
    ASSERT_TRUE(program.start("127.0.0.52", relay.display()));
    QProcess& process = program.process();
    ASSERT_TRUE(waitFor([&] { return relay.clientWaiting(); }, 60000)) << "the program never reached the display";
    ASSERT_EQ(::kill(pid_t(process.processId()), GetParam().signalNumber), 0);
    // Time for a default action to end the process.
    QTest::qWait(200);
    relay.release();
    ASSERT_TRUE(waitFor([&] { return process.state() == QProcess::NotRunning; }, 60000))
        << (relay.passing() ? "the program did not end" : "the relay never reached the X server")
        << relay.state().toStdString();
    EXPECT_EQ(process.exitStatus(), QProcess::NormalExit) << "ended by the signal's default action";
    EXPECT_EQ(process.exitCode(), 0);
    EXPECT_EQ(relay.mapRequests(), 0) << "a window came on the screen after the signal";
}

INSTANTIATE_TEST_SUITE_P(Signals, EarlySignalTest,
                         testing::Values(EarlySignalCase{"Terminate", SIGTERM}, EarlySignalCase{"HangUp", SIGHUP}),
                         [](const testing::TestParamInfo<EarlySignalCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
