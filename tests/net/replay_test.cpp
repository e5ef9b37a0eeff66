#include "support/netfixture.h"

#include "dictionary/adminfields.h"
#include "net/announcementqueue.h"
#include "net/notificationsocket.h"
#include "net/receiveNotification.h"
#include "net/replayguard.h"
#include "platform/clock.h"
#include "platform/udpsocket.h"
#include "session/statistics.h"

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live bytes (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr qint64 kMinute = 60 * 1000;

TEST(ReplayGuard, AcceptsEachDatagramOnceAndOnlyWithinTheWindow) {
    const qint64 now = 1'000'000'000'000;
    ReplayGuard guard;
    const struct {
        qint64 sealedAt;
        bool accepted;
    } cases[] = {
        {now, true},
        {now - (kClockDriftMinutes * kMinute), true},
        {now - (kClockDriftMinutes * kMinute) - 1, false},
        {now + (kClockDriftMinutes * kMinute), true},
        {now + (kClockDriftMinutes * kMinute) + 1, false},
        {now - 2 * kClockDriftMinutes * kMinute, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guard.accept(c.sealedAt, "tag", now), c.accepted) << c.sealedAt - now;
    EXPECT_FALSE(guard.accept(now, "tag", now)) << "a copy";
    EXPECT_TRUE(guard.accept(now, "other tag", now)) << "another datagram of the same moment";
}

// A clock put back by more than the window and forward again forgets nothing accepted.
TEST(ReplayGuard, ACopyIsRefusedWhateverTheClockDid) {
    const qint64 now = 1'000'000'000'000;
    const qint64 hour = kClockDriftMinutes * kMinute;
    ReplayGuard guard;
    ASSERT_TRUE(guard.accept(now, "disconnect", now));
    for (const qint64 clock : {now - 3 * hour, now + 3 * hour, now})
        EXPECT_FALSE(guard.accept(now, "disconnect", clock)) << (clock - now) / kMinute;
    EXPECT_TRUE(guard.accept(now - 3 * hour, "sealed after the clock went back", now - 3 * hour));
    EXPECT_TRUE(guard.remembers(now, "disconnect"));
}

TEST(ReplayGuard, NothingSealedBeforeTheEarliestMomentIsAccepted) {
    const qint64 now = 1'000'000'000'000;
    ReplayGuard guard;
    guard.setEarliest(now);
    EXPECT_FALSE(guard.accept(now - 1, "recorded", now + kMinute));
    EXPECT_TRUE(guard.accept(now, "fresh", now + kMinute));
}

TEST(ReplayGuard, AFullGuardForgetsTheOldestAndAcceptsNothingOlder) {
    const qint64 now = 1'000'000'000'000;
    ReplayGuard guard;
    const qint64 first = now - 30 * kMinute;
    for (qint64 i = 0; i < ReplayGuard::kCapacity + 100; ++i)
        ASSERT_TRUE(guard.accept(first + i, QByteArray::number(i), now)) << i;
    EXPECT_LE(guard.size(), ReplayGuard::kCapacity);
    // The forgotten ones do not come back, nor does anything older than what is remembered.
    EXPECT_FALSE(guard.accept(first, "0", now));
    EXPECT_FALSE(guard.accept(first + 50, "new", now));
    EXPECT_FALSE(
        guard.accept(first + ReplayGuard::kCapacity + 99, QByteArray::number(ReplayGuard::kCapacity + 99), now));
    EXPECT_TRUE(guard.accept(now, "new", now));
    EXPECT_LE(guard.size(), ReplayGuard::kCapacity);
}

class ReplayTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        setClock(&clock);
        // Waits of no time.
        fieldA39.lngMinValue = 0;
        gobjDBAdmin.intRandomInterval = 0;
    }
    void TearDown() override {
        fieldA39.lngMinValue = savedMinimum;
        setClock(nullptr);
        NetTest::TearDown();
    }

    FixedClock clock{QDateTime(QDate(2003, 6, 14), QTime(9, 5, 33))};
    const qint32 savedMinimum = fieldA39.lngMinValue;
};

TEST_F(ReplayTest, ACopyAndAStaleDatagramAreDropped) {
    NotificationDatagram claim = fields(10);
    const QByteArray datagram = sealed(claim);
    receiveNotification(datagram);
    receiveNotification(datagram);
    EXPECT_EQ(glngNetworkMessages, 1) << "the copy is dropped";

    // Sealed further from this clock than clocks drift apart, either way: dropped; nearer: accepted.
    const struct {
        qint64 sealedMinutesAgo;
        bool accepted;
    } cases[] = {{kClockDriftMinutes + 1, false},
                 {-(kClockDriftMinutes + 1), false},
                 {kClockDriftMinutes - 1, true},
                 {-(kClockDriftMinutes - 1), true}};
    for (const auto& c : cases) {
        const QDateTime receivedAt = clock.now();
        clock.advanceSeconds(-c.sealedMinutesAgo * 60);
        const QByteArray d = sealed(claim);
        clock.set(receivedAt);
        const qint32 before = glngNetworkMessages;
        receiveNotification(d);
        EXPECT_EQ(glngNetworkMessages - before, c.accepted ? 1 : 0) << c.sealedMinutesAgo;
    }
}

// A recorded Disconnect sent again to a client that connected after it was sealed takes nobody offline; one
// sealed after the connect is obeyed.
TEST_F(ReplayTest, WhatWasSealedBeforeTheClientConnectedCountsForNothing) {
    FunctionSenders admin{{}, [](qint32) { return 2; }};
    setSenderLookups(&admin);
    const QByteArray recorded = sealed(fields(8));
    clock.advanceSeconds(60);
    acceptNoDatagramSealedBefore(clock.now()); // the client starts again and connects
    clock.advanceSeconds(60);
    receiveNotification(recorded);
    EXPECT_EQ(glngNetworkMessages, 0);
    const QByteArray fresh = sealed(fields(8));
    receiveNotification(fresh);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
    acceptNoDatagramSealedBefore(QDateTime::fromMSecsSinceEpoch(0));
}

// The bytes this process has allocated and not freed (memory that the sanitizer holds back after a free does not
// count).
qint64 liveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return qint64(__sanitizer_get_current_allocated_bytes());
#else
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
#endif
}

TEST_F(ReplayTest, AFloodOfCopiesOfOneAnnouncementCostsNeitherStackNorMemory) {
    // A genuine announcement from another computer, then copies of its very bytes, as someone on the network who
    // recorded it would send them.
    const QByteArray copy = sealed(fields(2));
    receiveNotification(copy);
    const qint64 before = liveHeapBytes();
    for (int i = 0; i < 300'000; ++i)
        receiveNotification(copy);
    EXPECT_LT(liveHeapBytes() - before, 1024 * 1024);
    EXPECT_EQ(glngNetworkMessages, 1);
    EXPECT_EQ(queuedAnnouncements(), 1);
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(handler.calls, QStringList{"getNewNote|<UNKOWN>|06/14/2003|09:05:33 AM"});
}

// Datagrams read faster than they are handled wait in a bounded queue; once the loop runs, none waits.
TEST_F(ReplayTest, AFloodWaitsNoDeeperThanTheCap) {
    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    const QByteArray copy = sealed(fields(2));
    for (int i = 0; i < 10 * kMaxWaitingDatagrams; ++i)
        emit socket.dataArrival(copy, QHostAddress::LocalHost);
    EXPECT_EQ(waitingDatagrams(), kMaxWaitingDatagrams);
    EXPECT_TRUE(waitUntil([] { return waitingDatagrams() == 0; }));
    EXPECT_EQ(glngNetworkMessages, 1);
    attachNotificationSocket(nullptr);
}

} // namespace
