#include "platform/udpsocket.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

constexpr qint32 kPort = 47211;

} // namespace

TEST(UdpSendReceive, RefusesPortsOutsideTheRange) {
    UdpSendReceive socket;
    for (qint32 port : {0, -1, 65536, 100000})
        EXPECT_FALSE(socket.bind(port)) << port;
    EXPECT_FALSE(socket.isBound());
    EXPECT_EQ(socket.localPort(), 0);
    socket.setRemotePort(0);
    EXPECT_FALSE(socket.sendData("x"));
}

TEST(UdpSendReceive, TwoClientsOnOneMachineBothHearABroadcast) {
    if (!onlyLoopbackNetwork())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    UdpSendReceive a;
    UdpSendReceive b;
    ASSERT_TRUE(a.bind(kPort));
    ASSERT_TRUE(b.bind(kPort));
    EXPECT_TRUE(a.bind(kPort)); // same port again: kept as it is
    EXPECT_EQ(a.localPort(), kPort);

    QSignalSpy heardA(&a, &UdpSendReceive::dataArrival);
    QSignalSpy heardB(&b, &UdpSendReceive::dataArrival);
    a.setRemotePort(kPort);
    const QByteArray payload("\x80\x9f\xfd\x00 bytes", 10);
    ASSERT_TRUE(a.sendData(payload));
    ASSERT_TRUE(heardB.wait(3000));
    if (heardA.isEmpty())
        heardA.wait(1000);
    EXPECT_EQ(heardB.first().first().toByteArray(), payload);
    EXPECT_EQ(heardA.size(), 1);
    EXPECT_FALSE(a.sendData(QByteArray(9000, 'x')));
}

// The socket reads a burst in turns, so that the event loop runs between them; every datagram still arrives,
// with nothing sent after the burst.
TEST(UdpSendReceive, ABurstArrivesWholeThoughReadInTurns) {
    if (!onlyLoopbackNetwork())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    UdpSendReceive sender;
    UdpSendReceive receiver;
    ASSERT_TRUE(receiver.bind(kPort + 1));
    QSignalSpy heard(&receiver, &UdpSendReceive::dataArrival);
    sender.setRemotePort(kPort + 1);
    constexpr int kBurst = 150; // within what the socket buffer holds
    for (int i = 0; i < kBurst; ++i)
        ASSERT_TRUE(sender.sendData(QByteArray::number(i)));
    while (heard.size() < kBurst && heard.wait(2000)) {
    }
    ASSERT_EQ(heard.size(), kBurst);
    EXPECT_EQ(heard.last().first().toByteArray(), QByteArray::number(kBurst - 1));
}
