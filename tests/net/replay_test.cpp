#include "support/netfixture.h"

#include "dictionary/adminfields.h"
#include "net/announcementqueue.h"
#include "net/notificationsocket.h"
#include "net/receiveNotification.h"
#include "net/replayguard.h"
#include "platform/clock.h"
#include "platform/udpsocket.h"
#include "session/statistics.h"

#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>
#include <sys/stat.h>
#include <tuple>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live bytes (its header does not come with every compiler).
extern "C" size_t __sanitizer_get_current_allocated_bytes();
#else
#include <malloc.h>
#endif

namespace {

constexpr qint64 kMinute = 60 * 1000;
constexpr qint64 kNow = 1'000'000'000'000;
// Senders whose clocks are right, 30 minutes behind and 5 minutes ahead, and one who floods.
constexpr quint64 kRight = 1, kBehind = 2, kAhead = 3, kFlooder = 4;
constexpr qint64 kBehindAt = kNow - 30 * kMinute, kAheadAt = kNow + 5 * kMinute;

// That many distinct datagrams of one sender, sealed a millisecond apart from that moment on: "flood0", ...
void flood(ReplayGuard& guard, quint64 sender, qint64 sealedAt, qint64 count) {
    for (qint64 i = 0; i < count; ++i)
        ASSERT_TRUE(guard.accept(sender, sealedAt + i, "flood" + QByteArray::number(i), kNow)) << i;
}

TEST(ReplayGuard, AcceptsEachDatagramOnceAndOnlyWithinTheWindow) {
    ReplayGuard guard;
    const struct {
        qint64 sealedAt;
        bool accepted;
    } cases[] = {
        {kNow, true},
        {kNow - (kClockDriftMinutes * kMinute), true},
        {kNow - (kClockDriftMinutes * kMinute) - 1, false},
        {kNow + (kClockDriftMinutes * kMinute), true},
        {kNow + (kClockDriftMinutes * kMinute) + 1, false},
        {kNow - 2 * kClockDriftMinutes * kMinute, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(guard.accept(kRight, c.sealedAt, "tag", kNow), c.accepted) << c.sealedAt - kNow;
    EXPECT_FALSE(guard.accept(kRight, kNow, "tag", kNow)) << "a copy";
    EXPECT_FALSE(guard.accept(kBehind, kNow, "tag", kNow)) << "a copy naming another sender";
    EXPECT_TRUE(guard.accept(kRight, kNow, "other tag", kNow)) << "another datagram of the same moment";
}

// A clock put back by more than the window and forward again forgets nothing accepted.
TEST(ReplayGuard, ACopyIsRefusedWhateverTheClockDid) {
    const qint64 hour = kClockDriftMinutes * kMinute;
    ReplayGuard guard;
    ASSERT_TRUE(guard.accept(kRight, kNow, "disconnect", kNow));
    for (const qint64 clock : {kNow - 3 * hour, kNow + 3 * hour, kNow})
        EXPECT_FALSE(guard.accept(kRight, kNow, "disconnect", clock)) << (clock - kNow) / kMinute;
    EXPECT_TRUE(guard.accept(kRight, kNow - 3 * hour, "sealed after the clock went back", kNow - 3 * hour));
    EXPECT_TRUE(guard.remembers(kNow, "disconnect"));
}

// A full memory forgets what arrived first; what it forgot stays refused, and every sender's fresh datagrams are
// still accepted, whatever the clock of the one who filled it.
TEST(ReplayGuard, AFloodPushesOutNoFreshDatagramOfOthers) {
    for (const qint64 floodAhead : {qint64(0), 59 * kMinute}) {
        SCOPED_TRACE(floodAhead / kMinute);
        ReplayGuard guard;
        ASSERT_TRUE(guard.accept(kBehind, kBehindAt, "behind", kNow));
        ASSERT_TRUE(guard.accept(kAhead, kAheadAt, "ahead", kNow));
        flood(guard, kFlooder, kNow + floodAhead, ReplayGuard::kCapacity + 100);
        EXPECT_LE(guard.size(), ReplayGuard::kCapacity);
        for (const auto& [sender, sealedAt, tag] :
             {std::tuple{kBehind, kBehindAt, "behind"}, std::tuple{kAhead, kAheadAt, "ahead"},
              std::tuple{kFlooder, kNow + floodAhead, "flood0"}})
            EXPECT_FALSE(guard.accept(sender, sealedAt, tag, kNow)) << tag;
        const qint64 later = kNow + kMinute;
        EXPECT_TRUE(guard.accept(kBehind, kBehindAt + kMinute, "behind, fresh", later));
        EXPECT_TRUE(guard.accept(kAhead, kAheadAt + kMinute, "ahead, fresh", later));
        EXPECT_TRUE(guard.accept(kRight, later, "right, first heard", later));
        EXPECT_TRUE(guard.accept(kRight + 100, later - 30 * kMinute, "behind, first heard", later));
    }
}

// Past the senders it keeps a floor for, the lowest floor passes to all others: what was forgotten stays refused.
TEST(ReplayGuard, FloorsOfMoreSendersThanItKeepsPassToTheOthers) {
    ReplayGuard guard;
    const quint64 senders = ReplayGuard::kSenderCapacity + 1;
    const qint64 first = kNow - 40 * kMinute;
    for (quint64 s = 0; s < senders; ++s)
        ASSERT_TRUE(guard.accept(kFlooder + 1 + s, first + qint64(s), "one", kNow)) << s;
    flood(guard, kFlooder, kNow, ReplayGuard::kCapacity);
    for (quint64 s = 0; s < senders; ++s)
        ASSERT_FALSE(guard.accept(kFlooder + 1 + s, first + qint64(s), "one", kNow)) << s;
    for (quint64 s = 0; s < senders; ++s)
        ASSERT_TRUE(guard.accept(kFlooder + 1 + s, kNow, "two" + QByteArray::number(s), kNow)) << s;
}

mode_t fileMode(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 0777 : 0;
}

// A client restarted between two hearings of one datagram acts on it once: the recording of a clock 5 minutes
// ahead is refused within those 5 minutes, and so are the forgotten ones.
TEST(ReplayGuard, ARestartKeepsWhatWasAcceptedInTheUsersFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath("folder/accepted.dat");
    {
        ReplayGuard before(path);
        ASSERT_TRUE(before.accept(kAhead, kAheadAt, "ahead", kNow));
        ASSERT_TRUE(before.accept(kBehind, kBehindAt, "behind", kNow));
    }
    EXPECT_EQ(fileMode(path), 0600u);
    {
        ReplayGuard after(path);
        EXPECT_EQ(after.size(), 2);
        EXPECT_FALSE(after.accept(kAhead, kAheadAt, "ahead", kNow));
        EXPECT_FALSE(after.accept(kBehind, kBehindAt, "behind", kNow));
        // Filled, it forgets those two and writes itself afresh.
        flood(after, kFlooder, kNow + 59 * kMinute, ReplayGuard::kCapacity + 10);
    }
    ReplayGuard again(path);
    EXPECT_EQ(again.size(), ReplayGuard::kCapacity);
    for (const auto& [sender, sealedAt, tag] :
         {std::tuple{kAhead, kAheadAt, "ahead"}, std::tuple{kBehind, kBehindAt, "behind"},
          std::tuple{kFlooder, kNow + 59 * kMinute, "flood0"},
          std::tuple{kFlooder, kNow + 59 * kMinute + 4100, "flood4100"}})
        EXPECT_FALSE(again.accept(sender, sealedAt, tag, kNow)) << tag;
    EXPECT_TRUE(again.accept(kAhead, kAheadAt + 1, "ahead, fresh", kNow));
    EXPECT_TRUE(again.accept(kBehind, kBehindAt + 1, "behind, fresh", kNow));
}

TEST(ReplayGuard, AMissingOrDamagedFileGivesWhatCouldBeRead) {
    QTemporaryDir dir;
    const QString path = dir.filePath("accepted.dat");
    {
        ReplayGuard written(path);
        ASSERT_TRUE(written.accept(kRight, kNow, "first", kNow));
        ASSERT_TRUE(written.accept(kRight, kNow, "second", kNow));
    }
    QFile file(path);
    ASSERT_TRUE(file.resize(file.size() - 3)) << "a write cut short";
    {
        ReplayGuard read(path);
        EXPECT_TRUE(read.remembers(kNow, "first"));
        EXPECT_TRUE(read.accept(kRight, kNow, "second", kNow));
    }
    for (const QByteArray& content : {QByteArray("not a memory at all"), QByteArray()}) {
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        file.close();
        ReplayGuard read(path);
        EXPECT_EQ(read.size(), 0);
        EXPECT_TRUE(read.accept(kRight, kNow, "first", kNow));
    }
    ASSERT_TRUE(file.remove());
    EXPECT_EQ(ReplayGuard(path).size(), 0);
}

// Whether the file holds a datagram with that tag now, read as a restarted client would read it.
bool fileHolds(const QString& path, const QByteArray& tag) {
    const QList<ReplayRecord> records = ReplayJournal(path).load();
    return std::any_of(records.begin(), records.end(), [&](const ReplayRecord& r) { return r.tag == tag; });
}

// A running client writes what it accepted within a second, not when it ends, so that a crash lets in no copy of
// what was accepted earlier; a batch that would take the file past a memory's worth of records writes it afresh.
TEST(ReplayGuard, WhatItAcceptsReachesTheFileWithinASecond) {
    QTemporaryDir dir;
    const QString path = dir.filePath("accepted.dat");
    ReplayGuard running(path);
    ASSERT_TRUE(running.accept(kRight, kNow, "first", kNow));
    EXPECT_FALSE(fileHolds(path, "first")) << "accepting writes nothing";
    EXPECT_TRUE(waitUntil([&] { return fileHolds(path, "first"); }));
    flood(running, kFlooder, kNow, ReplayGuard::kCapacity);
    const QByteArray last = "flood" + QByteArray::number(ReplayGuard::kCapacity - 1);
    ASSERT_TRUE(waitUntil([&] { return fileHolds(path, last); }));
    EXPECT_TRUE(ReplayJournal(path).load().contains(ReplayRecord{ReplayRecord::SenderFloor, kRight, kNow, {}}));

    const QString crashed = dir.filePath("crashed.dat");
    ASSERT_TRUE(QFile::copy(path, crashed));
    ReplayGuard restarted(crashed);
    EXPECT_EQ(restarted.size(), ReplayGuard::kCapacity);
    EXPECT_FALSE(restarted.accept(kRight, kNow, "first", kNow));
    EXPECT_FALSE(restarted.accept(kFlooder, kNow + ReplayGuard::kCapacity - 1, last, kNow));
}

class ReplayTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        setClock(&clock);
        setReplayGuard(&memory);
        // Waits of no time.
        fieldA39.lngMinValue = 0;
        gobjDBAdmin.intRandomInterval = 0;
    }
    void TearDown() override {
        fieldA39.lngMinValue = savedMinimum;
        setReplayGuard(nullptr);
        setClock(nullptr);
        NetTest::TearDown();
    }

    // The datagram sealed by the clock of a sender that many minutes ahead of this one (behind when negative).
    QByteArray sealedBy(qint64 minutesAhead, const NotificationDatagram& d) {
        const QDateTime receivedAt = clock.now();
        clock.advanceSeconds(minutesAhead * 60);
        const QByteArray datagram = sealed(d);
        clock.set(receivedAt);
        return datagram;
    }
    // What user 9 on another computer sends in that mode, from another user on another computer.
    static NotificationDatagram from(qint32 mode, qint32 user) {
        NotificationDatagram d = fields(mode);
        d.strSender = QString::number(user);
        d.strSenderAddress = QStringLiteral("10.0.0.%1").arg(user);
        return d;
    }

    FixedClock clock{QDateTime(QDate(2003, 6, 14), QTime(9, 5, 33))};
    const qint32 savedMinimum = fieldA39.lngMinValue;
    ReplayGuard memory;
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

// A Disconnect and announcements from clocks 30 minutes behind and 5 minutes ahead act once each, also after
// someone with the key filled the memory with datagrams dated 59 minutes ahead.
TEST_F(ReplayTest, SendersWhoseClocksDifferActOnceWhateverTheTraffic) {
    FunctionSenders admin{{}, [](qint32 id) { return id == 9 ? 2 : 0; }};
    setSenderLookups(&admin);
    const QByteArray disconnect = sealedBy(-30, fields(8));
    receiveNotification(disconnect);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
    NotificationDatagram elsewhere = from(2, 77);
    elsewhere.strRecipients = QStringLiteral("12345");
    for (qsizetype i = 0; i <= ReplayGuard::kCapacity; ++i)
        receiveNotification(sealedBy(59, elsewhere));
    ASSERT_EQ(glngNetworkMessages, ReplayGuard::kCapacity + 2);
    handler.calls.clear();
    receiveNotification(disconnect);
    clock.advanceSeconds(60);
    const QByteArray behind = sealedBy(-30, fields(2));
    const QByteArray ahead = sealedBy(5, from(3, 11));
    const QByteArray again = sealedBy(-30, fields(8));
    for (int hearing = 0; hearing < 2; ++hearing)
        for (const QByteArray& d : {behind, ahead, again})
            receiveNotification(d);
    ASSERT_TRUE(settle(5000));
    EXPECT_EQ(handler.calls, (QStringList{"userDisconnect", "getNewNote|<UNKOWN>|06/14/2003|09:05:33 AM",
                                          "getNewPhoneMessage|<UNKOWN>|06/14/2003|09:05:33 AM"}));
}

// A client restarted between two hearings of a Disconnect sealed 5 minutes ahead of its clock obeys it once.
TEST_F(ReplayTest, ARestartBetweenTwoHearingsLetsNoCopyIn) {
    FunctionSenders admin{{}, [](qint32) { return 2; }};
    setSenderLookups(&admin);
    QTemporaryDir profile;
    const QString path = profile.filePath("accepted.dat");
    const QByteArray recorded = sealedBy(5, fields(8));
    auto running = std::make_unique<ReplayGuard>(path);
    setReplayGuard(running.get());
    receiveNotification(recorded);
    running.reset(); // the client ends and starts again
    running = std::make_unique<ReplayGuard>(path);
    setReplayGuard(running.get());
    clock.advanceSeconds(60);
    receiveNotification(recorded);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
    receiveNotification(sealedBy(5, fields(8)));
    EXPECT_EQ(handler.calls, (QStringList{"userDisconnect", "userDisconnect"}));
    setReplayGuard(&memory);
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
