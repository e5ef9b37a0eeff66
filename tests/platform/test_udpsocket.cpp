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
