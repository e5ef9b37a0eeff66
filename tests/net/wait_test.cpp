#include "netfixture.h"

#include "dictionary/adminfields.h"
#include "net/receiveNotification.h"
#include "net/responsewait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <ctime>

namespace {

class WaitTest : public NetTest {
protected:
    void TearDown() override {
        fieldA39.lngMinValue = savedMinimum;
        NetTest::TearDown();
    }
    void setWaitSeconds(qint32 seconds) {
        fieldA39.lngMinValue = seconds;
        gobjDBAdmin.intRandomInterval = seconds;
    }

    qint32 savedMinimum = fieldA39.lngMinValue;
};

TEST_F(WaitTest, AnnouncementFromAnotherComputerActsAfterTheWaitWhileEventsRun) {
    ASSERT_EQ(fieldA39.lngMinValue, 3);
    gobjDBAdmin.intRandomInterval = 3; // 3 to 3: exactly 3 seconds
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(100);
    QElapsedTimer elapsed;
    elapsed.start();
    const std::clock_t cpu = std::clock();
    receiveNotification(sealed(fields(2)));
    const double cpuSeconds = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    EXPECT_GE(elapsed.elapsed(), 2995);
    EXPECT_LT(elapsed.elapsed(), 4500);
    EXPECT_GE(ticks, 20) << "the event loop ran during the wait";
    EXPECT_LT(cpuSeconds, 0.5) << "the wait does not spin";
    EXPECT_EQ(handler.calls.size(), 1);
    EXPECT_FALSE(gbolResponseWait);
}

TEST_F(WaitTest, ModesThatActAtOnceDoNotWait) {
    FunctionSenders administrators{{}, [](qint32) { return 2; }};
    setSenderLookups(&administrators);
    QElapsedTimer elapsed;
    elapsed.start();
    for (qint32 mode : {8, 10, 11, 13})
        receiveNotification(sealed(fields(mode)));
    EXPECT_LT(elapsed.elapsed(), 1000);
    EXPECT_EQ(handler.calls, QStringList{"userDisconnect"});
}

TEST_F(WaitTest, WaitWithinAWaitEndsBothAndTheInnerActsFirst) {
    setWaitSeconds(1);
    NotificationDatagram first = fields(2);
    first.strTime = "09:00:01 AM";
    NotificationDatagram second = fields(3);
    second.strTime = "09:00:02 AM";
    QTimer::singleShot(400, [&] { receiveNotification(sealed(second)); });
    QElapsedTimer elapsed;
    elapsed.start();
    receiveNotification(sealed(first));
    EXPECT_GE(elapsed.elapsed(), 1300);
    EXPECT_LT(elapsed.elapsed(), 2000) << "both end when the second wait's own second has passed";
    EXPECT_EQ(handler.calls, QStringList({"getNewPhoneMessage|<UNKOWN>|06/14/2003|09:00:02 AM",
                                          "getNewNote|<UNKOWN>|06/14/2003|09:00:01 AM"}));
}

TEST_F(WaitTest, AWaitThatCannotStartReturnsAtOnce) {
    setWaitSeconds(-5);
    EXPECT_FALSE(waitRandomResponseInterval());
    EXPECT_FALSE(gbolResponseWait);
    setWaitSeconds(0);
    EXPECT_TRUE(waitRandomResponseInterval());
}

} // namespace
