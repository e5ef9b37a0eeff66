/*
 * Times the response wait that delays an announced note: receiveNotification returns at once with
 * gbolResponseWait set, and the handler is called only when the wait ends, from the event loop.
 * The fixture pins both bounds of the wait to one length so that its end can be timed. Some modes
 * skip the wait, notes heard during a wait share it in their order, a flood is cut to the queue's
 * capacity, and a wait never starts inside another.
 */
#include "support/netfixture.h"

#include "dictionary/adminfields.h"
#include "net/announcementqueue.h"
#include "net/receiveNotification.h"
#include "net/responsewait.h"
#include "session/statistics.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <ctime>

namespace {

class WaitTest : public NetTest {
protected:
    // Puts back the minimum read when the fixture was built, so a length set by one test does not
    // carry into the next.
    void TearDown() override {
        fieldA39.lngMinValue = savedMinimum;
        NetTest::TearDown();
    }
    // Sets the field's minimum and the random interval to the same count, so the wait drawn
    // between them is exactly that many seconds; with 1, the notes act between 995 and 1400 ms.
    void setWaitSeconds(qint32 seconds) {
        fieldA39.lngMinValue = seconds;
        gobjDBAdmin.intRandomInterval = seconds;
    }
    // A note announced from another computer, told apart by its time.
    static QByteArray note(int n) {
        NotificationDatagram d = fields(2);
        d.strTime = QStringLiteral("09:00:%1 AM").arg(n, 2, 10, QLatin1Char('0'));
        return sealed(d);
    }
    static QString noteCall(int n) {
        return QStringLiteral("getNewNote|<UNKOWN>|06/14/2003|09:00:%1 AM").arg(n, 2, 10, QLatin1Char('0'));
    }

    qint32 savedMinimum = fieldA39.lngMinValue;
};

TEST_F(WaitTest, AnnouncementFromAnotherComputerActsAfterTheWaitWithoutHoldingAnything) {
    ASSERT_EQ(fieldA39.lngMinValue, 3);
    gobjDBAdmin.intRandomInterval = 3; // 3 to 3: exactly 3 seconds
    QElapsedTimer elapsed;
    elapsed.start();
    const std::clock_t cpu = std::clock();
    receiveNotification(sealed(fields(2)));
    EXPECT_LT(elapsed.elapsed(), 500) << "the receive returns at once";
    EXPECT_TRUE(gbolResponseWait);
    EXPECT_TRUE(handler.calls.isEmpty());
    // Waits in the event loop without spinning itself, so that the CPU time is the program's.
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (!handler.calls.isEmpty() || elapsed.elapsed() > 5000)
            loop.quit();
    });
    poll.start(20);
    loop.exec();
    // std::clock counts the process's CPU time: a busy wait over 3 seconds would use about 3 of
    // them, while polling every 20 ms stays far below the 0.5 limit.
    const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_GE(elapsed.elapsed(), 2995);
    EXPECT_LT(elapsed.elapsed(), 4500);
    EXPECT_LT(cpuSeconds, 0.5) << "the wait does not spin";
    EXPECT_EQ(handler.calls.size(), 1);
    EXPECT_FALSE(gbolResponseWait);
}

TEST_F(WaitTest, ModesThatActAtOnceDoNotWait) {
    // The lookup answers 2 for every id; of the four modes only one reaches the handler, as
    // userDisconnect, and none leaves a wait running.
    FunctionSenders administrators{{}, [](qint32) { return 2; }};
    setSenderLookups(&administrators);
    QElapsedTimer elapsed;
    elapsed.start();
    for (qint32 mode : {8, 10, 11, 13})
        receiveNotification(sealed(fields(mode)));
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
    EXPECT_FALSE(gbolResponseWait);
}

TEST_F(WaitTest, AnnouncementsDuringAWaitShareItAndActInTheirOrder) {
    setWaitSeconds(1);
    QElapsedTimer elapsed;
    elapsed.start();
    receiveNotification(note(1));
    // Arrives 400 ms into the 1-second wait: had it started a wait of its own, it would act near
    // 1400 ms instead of with the first at about 1000.
    QTimer::singleShot(400, [] { receiveNotification(note(2)); });
    ASSERT_TRUE(waitUntil([&] { return handler.calls.size() == 2; }));
    EXPECT_GE(elapsed.elapsed(), 995);
    EXPECT_LT(elapsed.elapsed(), 1400) << "the second did not start a wait of its own";
    EXPECT_EQ(handler.calls, QStringList({noteCall(1), noteCall(2)}));

    // One that comes after the wait ended has a wait of its own.
    elapsed.restart();
    receiveNotification(note(3));
    EXPECT_TRUE(gbolResponseWait);
    ASSERT_TRUE(waitUntil([&] { return handler.calls.size() == 3; }));
    EXPECT_GE(elapsed.elapsed(), 995);
}

// Records how deeply nested in event loops each note acts.
class DepthRecorder : public RecordingHandler {
public:
    void getNewNote(const QString& strName, const QString& strDate, const QString& strTime) override {
        deepest = std::max(deepest, QThread::currentThread()->loopLevel());
        RecordingHandler::getNewNote(strName, strDate, strTime);
    }
    int deepest = 0;
};

TEST_F(WaitTest, AFloodOfAnnouncementsKeepsTheQueueBoundedAndNothingNested) {
    setWaitSeconds(1);
    DepthRecorder recorder;
    setNotificationHandler(&recorder);
    const int level = QThread::currentThread()->loopLevel();
    // Distinct genuine announcements, so that none is dropped as a copy.
    const int sent = 200;
    for (int n = 0; n < sent; ++n)
        receiveNotification(note(n % 60));
    // All 200 are counted as received, yet only the queue's capacity is kept; the calls below show
    // that the first ones act in order and the later ones are dropped.
    EXPECT_EQ(queuedAnnouncements(), kAnnouncementQueueCapacity);
    EXPECT_EQ(glngMessagesReceived, sent);
    ASSERT_TRUE(settle(5000));
    ASSERT_EQ(recorder.calls.size(), kAnnouncementQueueCapacity) << "the rest were dropped";
    for (int n = 0; n < kAnnouncementQueueCapacity; ++n)
        EXPECT_EQ(recorder.calls[n], noteCall(n % 60)) << n;
    // No note acted inside an event loop deeper than the one the test began in.
    EXPECT_EQ(recorder.deepest, level);
}

TEST_F(WaitTest, AWaitNeverNestsAndOneThatCannotStartChangesNothing) {
    setWaitSeconds(-5);
    int ended = 0;
    // A negative length cannot start: the call returns false, the flag stays down and the callback
    // never runs.
    EXPECT_FALSE(waitRandomResponseInterval([&] { ++ended; }));
    EXPECT_FALSE(gbolResponseWait);

    setWaitSeconds(0);
    EXPECT_TRUE(waitRandomResponseInterval([&] { ++ended; }));
    EXPECT_TRUE(gbolResponseWait);
    // Refused while the zero-length wait is on, so its callback never runs: ended ends as 1, not
    // 11.
    EXPECT_FALSE(waitRandomResponseInterval([&] { ended += 10; })) << "a wait inside a wait";
    ASSERT_TRUE(waitUntil([&] { return !gbolResponseWait; }));
    EXPECT_EQ(ended, 1);

    // An announcement whose wait cannot start acts at once, through the event loop.
    setWaitSeconds(-5);
    receiveNotification(note(1));
    ASSERT_TRUE(settle(500));
    EXPECT_EQ(handler.calls, QStringList{noteCall(1)});
}

} // namespace
