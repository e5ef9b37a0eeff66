// A signal in the program's first instants, while it is still making its connection to the display: the program
// ends through its close, and nothing comes on the screen after the signal.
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
#include <unistd.h>

namespace {

// Stands between a program and the X server of a screen, as a display on a TCP port: holds the program's bytes
// until released, then passes everything both ways, and counts the windows the program asks the server to map.
class DisplayRelay {
public:
    explicit DisplayRelay(const QString& screenDisplay) : m_serverSocket("/tmp/.X11-unix/X" + screenDisplay.mid(1)) {
        for (int number = 100 + int(QCoreApplication::applicationPid() % 300); number < 500; ++number)
            if (m_listener.listen(QHostAddress::LocalHost, quint16(6000 + number))) {
                m_display = QStringLiteral("127.0.0.1:%1").arg(number);
                break;
            }
        QObject::connect(&m_listener, &QTcpServer::newConnection, [this] {
            if (m_client)
                return;
            m_client = m_listener.nextPendingConnection();
            QObject::connect(m_client, &QTcpSocket::readyRead, [this] { fromClient(m_client->readAll()); });
        });
    }

    QString display() const { return m_display; }
    // The program has connected and sent its first bytes, which are held.
    bool clientWaiting() const { return !m_held.isEmpty(); }

    bool release() {
        m_server.connectToServer(m_serverSocket);
        if (!m_server.waitForConnected(5000))
            return false;
        QObject::connect(&m_server, &QLocalSocket::readyRead, [this] { m_client->write(m_server.readAll()); });
        QObject::connect(&m_server, &QLocalSocket::disconnected, [this] { m_client->disconnectFromHost(); });
        QObject::connect(m_client, &QTcpSocket::disconnected, [this] { m_server.disconnectFromServer(); });
        m_released = true;
        fromClient(QByteArray());
        return true;
    }

    int mapRequests() const { return m_maps; }

private:
    void fromClient(const QByteArray& bytes) {
        m_held += bytes;
        if (!m_released)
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

    QString m_serverSocket;
    QString m_display;
    QTcpServer m_listener;
    QTcpSocket* m_client = nullptr;
    QLocalSocket m_server;
    QByteArray m_held;
    QByteArray m_scan;
    bool m_released = false;
    bool m_setUp = false;
    bool m_little = true;
    int m_maps = 0;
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
    // The program in a folder of its own, with its profile there.
    const QString program = desk.path("program") + "/brevantix";
    const QByteArray built = QFile::encodeName(QStringLiteral(BREVANTIX_BINARY_DIR) + "/brevantix");
    ASSERT_TRUE(::link(built.constData(), QFile::encodeName(program).constData()) == 0 ||
                QFile::copy(QString::fromLocal8Bit(built), program));

    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(desk.environment("127.0.0.52"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", relay.display());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(program, {});
    ASSERT_TRUE(process.waitForStarted(10000));
    ASSERT_TRUE(waitFor([&] { return relay.clientWaiting(); }, 20000)) << "the program never reached the display";
    ASSERT_EQ(::kill(pid_t(process.processId()), GetParam().signalNumber), 0);
    // Time for a default action to end the process.
    QTest::qWait(200);
    ASSERT_TRUE(relay.release());
    ASSERT_TRUE(waitFor([&] { return process.state() == QProcess::NotRunning; }, 20000));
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
