/*
 * Tests for sending notifications over UDP. A send that fails leaves the counters and token state
 * untouched. A send that works broadcasts sealed fields to listeners on the configured port. Long
 * recipient lists are split into datagrams of at most 8192 bytes that together name each recipient
 * once, and a notification too big for any datagram is not sent. Sending runs no event loop, and
 * token claim, refresh and release both broadcast and update the shared token globals. Tests that
 * broadcast pick their own port, call resetWinsockUDPSendReceive, and listen through a second
 * UdpSendReceive bound to that port.
 */
#include "support/netfixture.h"

#include "dictionary/constants.h"
#include "net/notificationsocket.h"
#include "net/receiveNotification.h"
#include "net/replayguard.h"
#include "net/sendNotification.h"
#include "net/token.h"
#include "platform/clock.h"
#include "platform/udpsocket.h"
#include "session/statistics.h"

#include <QSignalSpy>
#include <QTimer>
#include <algorithm>

namespace {

// Fixture that installs a fixed clock at 09:05:33 AM on 06/14/2003, so the dates and times sent
// and compared in the tests are known, and attaches socket as the notification socket.
class SendTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        setClock(&clock);
        attachNotificationSocket(&socket);
    }
    // Undoes SetUp in reverse order, detaching the socket before removing the clock.
    void TearDown() override {
        attachNotificationSocket(nullptr);
        setClock(nullptr);
        NetTest::TearDown();
    }
    // Broadcasting tests run only when onlyLoopbackNetwork() is true and are skipped otherwise.
    static bool canBroadcast() { return onlyLoopbackNetwork(); }

    FixedClock clock{QDateTime(QDate(2003, 6, 14), QTime(9, 5, 33))};
    UdpSendReceive socket;
};

TEST_F(SendTest, AFailedSendChangesNothing) {
    // With port 0 every operation below fails, and the checks after them show that each one left
    // the holder flag, holder id 5, refresh date and sent counter as they were.
    gobjDBAdmin.lngUDPPort = 0; // never reaches the socket
    EXPECT_FALSE(sendNotification("0", 2, "06/14/2003", "09:05:33 AM", "", ""));
    EXPECT_FALSE(claimToken());
    gbolTokenHolder = true;
    glngTokenHolderID = 5;
    EXPECT_FALSE(releaseToken());
    EXPECT_FALSE(refreshToken("06/14/2003", "09:20:00 AM"));
    EXPECT_EQ(glngMessagesSent, 0);
    EXPECT_TRUE(gbolTokenHolder);
    EXPECT_EQ(glngTokenHolderID, 5);
    EXPECT_TRUE(gstrTokenRefreshDate.isEmpty());
    EXPECT_FALSE(socket.isBound()) << "not reset after a failed send";

    // A valid port alone is not enough: with no socket attached the send still fails.
    attachNotificationSocket(nullptr);
    gobjDBAdmin.lngUDPPort = kPort;
    EXPECT_FALSE(sendNotification("0", 2, "06/14/2003", "09:05:33 AM", "", ""));
}

TEST_F(SendTest, SendsTheSealedFieldsToEveryClientOnThePort) {
    if (!canBroadcast())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    gobjDBAdmin.lngUDPPort = kPort + 1;
    TraceCapture trace;
    gobjMyPreferences.lngUserID = 12;
    // This value appears as the second field of the expected datagram.
    qputenv("BREVANTIX_LOCAL_IP", "192.168.1.20");
    UdpSendReceive other;
    ASSERT_TRUE(other.bind(kPort + 1));
    QSignalSpy heard(&other, &UdpSendReceive::dataArrival);
    // Called after the port is changed; the socket then ends up on kPort + 1, as the last check
    // shows.
    resetWinsockUDPSendReceive();

    ASSERT_TRUE(sendNotification("3*7", 2, "06/14/2003", "09:05:33 AM", "Lunch", "At noon"));
    const NotificationDatagram expected{"12",          "192.168.1.20", "3*7",   "2",      "06/14/2003",
                                        "09:05:33 AM", "DB-ONE",       "Lunch", "At noon"};
    ASSERT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
    EXPECT_EQ(unpackNotification(heard.first().first().toByteArray()), expected.join());
    EXPECT_EQ(glngMessagesSent, 1);
    // The database id is masked in the trace.
    EXPECT_TRUE(trace.text().contains("MESSAGE_SENT - " + QString(expected.join()).replace("DB-ONE", "***")));
    EXPECT_FALSE(trace.text().contains("DB-ONE"));

    // Its own copy comes back to the sender: counted, not for user 12.
    EXPECT_TRUE(waitUntil([] { return glngNetworkMessages == 1; }));
    EXPECT_EQ(glngMessagesReceived, 0);
    EXPECT_EQ(socket.localPort(), kPort + 1);
}

// The text of ids from..to joined by "*".
QString idRange(int from, int to) {
    // For example, idRange(3, 5) gives "3*4*5"; when from > to the result is empty.
    QStringList ids;
    for (int id = from; id <= to; ++id)
        ids << QString::number(id);
    return ids.join('*');
}

TEST_F(SendTest, ALongRecipientListGoesOutInDatagramsThatReachEachRecipientOnce) {
    if (!canBroadcast())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    gobjDBAdmin.lngUDPPort = kPort + 4;
    resetWinsockUDPSendReceive();
    UdpSendReceive other;
    ASSERT_TRUE(other.bind(kPort + 4));
    QSignalSpy heard(&other, &UdpSendReceive::dataArrival);
    // Every id appears twice, but the expected list names each once, so duplicates are dropped.
    const QString twice = idRange(1, 2000) + '*' + idRange(1, 2000);
    // Entries with spaces, letters, quotes, an empty entry and "+14" are all dropped; only "-3"
    // survives, in its place between 1000 and 1001.
    const QString oddEntries = idRange(1, 1000) + "* 07 *x*\"12*13\"**+14*-3*" + idRange(1001, 2000);
    const struct {
        QString list;
        QStringList reached; // whom the parts name, each once
    } cases[] = {
        {idRange(1, 2000), idRange(1, 2000).split('*')},
        {idRange(1, 5000), idRange(1, 5000).split('*')},
        {twice, idRange(1, 2000).split('*')},
        {idRange(1, 1500) + "*__err__*" + idRange(1501, 3000), idRange(1, 1500).split('*')},
        {oddEntries, (idRange(1, 1000) + "*-3*" + idRange(1001, 2000)).split('*')},
        {idRange(1, 1500) + "*0*" + idRange(1501, 3000), {"0"}},
    };
    // In the cases above, everything after "__err__" is never named, and a "0" anywhere makes the
    // whole list just "0".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.list.left(40).toStdString());
        heard.clear();
        resetStatistics();
        handler.calls.clear();
        ASSERT_TRUE(sendNotification(c.list, 2, "06/14/2003", "09:05:33 AM", "Lunch", "At noon"));
        // Waits until the listener has heard, and this client has counted, as many datagrams as
        // were sent.
        ASSERT_TRUE(
            waitUntil([&] { return heard.size() == glngMessagesSent && glngNetworkMessages == glngMessagesSent; }));
        QStringList reached;
        QList<QByteArray> datagrams;
        for (const QList<QVariant>& arrival : heard) {
            const QByteArray datagram = arrival.first().toByteArray();
            EXPECT_LE(datagram.size(), 8192);
            datagrams << datagram;
            // A datagram of the one form every client reads, with its part of the list.
            const auto text = unpackNotification(datagram);
            ASSERT_TRUE(text);
            QStringList fields = text->split(gstrFieldSeparator);
            ASSERT_EQ(fields.size(), 9);
            // The parts, joined in the order they were heard, must equal the expected list. The
            // recipient field is then set to "*" so the other fields can be compared between
            // datagrams.
            reached += fields[2].split('*');
            fields[2] = "*";
            EXPECT_EQ(fields, QStringList({"5", kOwnAddress, "*", "2", "06/14/2003", "09:05:33 AM", "DB-ONE", "Lunch",
                                           "At noon"}));
        }
        EXPECT_EQ(reached, c.reached);
        // This client, user 5, is among the recipients: its own copies made it act once.
        EXPECT_TRUE(settle());
        EXPECT_EQ(handler.calls.size(), 1);

        // Each recipient, and one who is none, hears every datagram: a recipient acts once, at the first and the
        // last id of each part too, the other never.
        QList<qint32> listeners{-3, 2000, 2001, 5001};
        for (const QList<QVariant>& arrival : heard) {
            const QStringList part =
                unpackNotification(arrival.first().toByteArray())->split(gstrFieldSeparator)[2].split('*');
            listeners << part.first().toInt() << part.last().toInt();
        }
        for (const qint32 listener : listeners) {
            // A fresh guard for each listener keeps datagrams accepted for the previous listener
            // from being rejected as replays. The kept guard is restored after the loop body.
            ReplayGuard fresh;
            ReplayGuard* const kept = setReplayGuard(&fresh);
            gobjMyPreferences.lngUserID = listener;
            handler.calls.clear();
            for (const QByteArray& datagram : datagrams)
                receiveNotification(datagram);
            EXPECT_TRUE(settle());
            // A list reduced to "0" makes every listener a recipient.
            const bool recipient = c.reached == QStringList{"0"} || c.reached.contains(QString::number(listener));
            EXPECT_EQ(handler.calls.size(), recipient ? 1 : 0) << listener;
            setReplayGuard(kept);
        }
        // Restores user 5, on which the single-action check for the next case depends.
        gobjMyPreferences.lngUserID = 5;
    }
}

TEST_F(SendTest, ANotificationThatFitsNoDatagramIsNotSent) {
    if (!canBroadcast())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    gobjDBAdmin.lngUDPPort = kPort + 4;
    resetWinsockUDPSendReceive();
    // 9000 characters exceed the 8192-byte datagram limit on their own, so even the two-id list
    // cannot be sent.
    const QString message(9000, 'm');
    for (const QString& list : {QString("3*7"), idRange(1, 2000)})
        EXPECT_FALSE(sendNotification(list, 2, "06/14/2003", "09:05:33 AM", "Lunch", message));
    EXPECT_EQ(glngMessagesSent, 0);
}

TEST_F(SendTest, SendingRunsNoEventLoop) {
    if (!canBroadcast())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    gobjDBAdmin.lngUDPPort = kPort + 3;
    resetWinsockUDPSendReceive();
    bool timerRan = false;
    // A zero-delay timer runs only when events are processed, so timerRan staying false shows the
    // send did not process events.
    QTimer::singleShot(0, [&] { timerRan = true; });
    ASSERT_TRUE(sendNotification("3", 2, "06/14/2003", "09:05:33 AM", "", ""));
    EXPECT_FALSE(timerRan) << "a refresh pass cannot run inside a send";
    // waitUntil does run the loop, and lets the own copy be counted.
    EXPECT_TRUE(waitUntil([] { return glngNetworkMessages == 1; })) << "the own copy still arrives";
}

TEST_F(SendTest, TokenOperationsBroadcastAndKeepTheState) {
    if (!canBroadcast())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    gobjMyPreferences.lngUserID = 12;
    gobjDBAdmin.lngUDPPort = kPort + 2;
    resetWinsockUDPSendReceive();
    UdpSendReceive other;
    ASSERT_TRUE(other.bind(kPort + 2));
    QSignalSpy heard(&other, &UdpSendReceive::dataArrival);
    // Waits for a datagram, takes the most recent one and returns its text from field 8 onward. It
    // returns "?" if nothing arrived or the datagram would not unpack.
    auto lastMessage = [&] {
        EXPECT_TRUE(waitUntil([&] { return !heard.isEmpty(); }));
        if (heard.isEmpty())
            return QString("?");
        const auto text = unpackNotification(heard.takeLast().first().toByteArray());
        return text ? text->section(gstrFieldSeparator, 8) : QString("?");
    };

    ASSERT_TRUE(claimToken());
    EXPECT_EQ(lastMessage(), "ClaimToken");
    EXPECT_EQ(netState().holder, 12);
    EXPECT_EQ(QStringList({gstrTokenDate, gstrTokenTime, gstrTokenRefreshDate, gstrTokenRefreshTime}),
              QStringList({"06/14/2003", "09:05:33 AM", "06/14/2003", "09:05:33 AM"}));
    EXPECT_TRUE(gbolTokenHolder);

    // The holder refreshes once more than 15 minute boundaries have passed.
    clock.advanceSeconds(15 * 60);
    applyTokenRules();
    EXPECT_EQ(gstrTokenRefreshTime, "09:05:33 AM");
    clock.advanceSeconds(60);
    applyTokenRules();
    EXPECT_EQ(lastMessage(), "RefreshToken");
    EXPECT_EQ(gstrTokenTime, "09:05:33 AM");
    EXPECT_EQ(gstrTokenRefreshTime, "09:21:33 AM");

    ASSERT_TRUE(releaseToken());
    EXPECT_EQ(lastMessage(), "ReleaseToken");
    EXPECT_EQ(glngTokenHolderID, -1);
    EXPECT_FALSE(gbolTokenHolder);
    EXPECT_EQ(gstrTokenRefreshDate + gstrTokenRefreshTime + gstrTokenDate + gstrTokenTime, "");

    // Knowing no holder, a client claims at its next tick; knowing one, only after 25 minutes.
    applyTokenRules();
    EXPECT_TRUE(gbolTokenHolder);
    gbolTokenHolder = false;
    // A claim by user 7 at 09:21:33 makes this client give up the token.
    tokenClaimedBy(7, "06/14/2003", "09:21:33 AM");
    updateTokenHolder();
    EXPECT_FALSE(gbolTokenHolder);
    // At 09:46:33 user 7 still holds the token; at 09:47:33 user 12 claims it, which is the fifth
    // message.
    clock.advanceSeconds(25 * 60);
    applyTokenRules();
    EXPECT_EQ(glngTokenHolderID, 7);
    clock.advanceSeconds(60);
    applyTokenRules();
    EXPECT_EQ(glngTokenHolderID, 12);
    EXPECT_EQ(glngMessagesSent, 5);
}

TEST_F(SendTest, AClaimDatedFarAheadDoesNotHoldTheTokenForEver) {
    if (!canBroadcast())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    gobjMyPreferences.lngUserID = 12;
    gobjDBAdmin.lngUDPPort = kPort + 3;
    resetWinsockUDPSendReceive();
    // A claim from user 9 with the given date; twenty minutes later, does this client still leave the token to 9?
    const struct {
        QString date, time;
        bool leftTo9;
    } cases[] = {
        {"06/14/2003", "09:05:33 AM", true},  // as this clock
        {"06/14/2003", "09:50:33 AM", true},  // 45 minutes ahead: within ordinary drift
        {"06/14/2003", "10:30:33 AM", false}, // 85 minutes ahead
        {"12/31/2099", "09:05:33 AM", false}, {"13/45/2003", "09:05:33 AM", false}, // cannot be read
    };
    const QDateTime start = clock.now();
    for (const auto& c : cases) {
        // Each case restarts from the same time, with this client not holding the token.
        clock.set(start);
        gbolTokenHolder = false;
        NotificationDatagram claim = fields(10);
        claim.strDate = c.date;
        claim.strTime = c.time;
        receiveNotification(sealed(claim));
        // The claim is accepted whatever its date; the date only matters at the check twenty
        // minutes later.
        ASSERT_EQ(glngTokenHolderID, 9);
        clock.advanceSeconds(20 * 60);
        applyTokenRules();
        // A claim 45 minutes ahead still holds the token, but one 85 minutes ahead, or one with an
        // unreadable date, lets user 12 take over.
        EXPECT_EQ(glngTokenHolderID, c.leftTo9 ? 9 : 12) << c.date.toStdString() << ' ' << c.time.toStdString();
    }
}

} // namespace
