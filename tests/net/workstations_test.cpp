// Several client processes on one machine and one shared database file, each with its own address.
#include "db/valuecoding.h"
#include "dictionary/adminfields.h"
#include "dictionary/constants.h"
#include "platform/connection.h"
#include "platform/udpsocket.h"
#include "support/dictionaryfixture.h"
#include "support/lineclient.h"
#include "support/sqlitefixture.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A key list that gives keys.
QString keyList() {
    QString keys;
    for (int i = 0; i < 240; ++i)
        keys.append(QChar(char16_t(35 + (i * 11) % 90)));
    return keys;
}

// A shared database file whose settings row names its id, key list, port and a longest response wait of
// 3 seconds, stored as the program stores them.
bool createSharedFile(TempDatabase& db, qint32 port, const QString& keys = keyList()) {
    buildDictionaryOnce();
    auto text = [](const QString& value, const classTableFields& f) {
        return gstrQuote + encodeForDB(Variant(value), f.lngID).text() + gstrQuote;
    };
    auto number = [](qint32 value, const classTableFields& f) {
        return QString::number(encodeForDB(Variant::fromInt32(value), f.lngID).integer());
    };
    return db.create({"CREATE TABLE A (A7 TEXT(50) WITH COMP NULL, A24 INT NULL, A39 INT NULL, A45 TEXT(250) "
                      "WITH COMP NULL)",
                      "INSERT INTO A (A7, A24, A39, A45) VALUES (" + text("DB-SHARED-7", fieldA7) + ", " +
                          number(port, fieldA24) + ", " + number(3, fieldA39) + ", " + text(keys, fieldA45) + ")"});
}

// One simulated workstation of the net tests, on its own address.
class Workstation : public LineClient {
public:
    Workstation(qint32 user, const QString& address, const QString& database)
        : LineClient(BREVANTIX_NETCLIENT, {QString::number(user), database}, addressed(address)), m_user(user) {}
    qint32 user() const { return m_user; }

private:
    static QProcessEnvironment addressed(const QString& address) {
        QProcessEnvironment env;
        env.insert("BREVANTIX_LOCAL_IP", address);
        return env;
    }
    qint32 m_user;
};

class WorkstationsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    }
    // Starts one client per user on one shared file, each on its own address 127.0.0.(user + 10); tests that may
    // run at once use ports of their own.
    void start(qint32 port, const QList<qint32>& users, const QString& keys = keyList()) {
        ASSERT_TRUE(createSharedFile(database, port, keys));
        for (qint32 user : users)
            clients.push_back(
                std::make_unique<Workstation>(user, QStringLiteral("127.0.0.%1").arg(user + 10), database.path));
        for (auto& c : clients)
            ASSERT_EQ(c->expect("ready"), "ready") << "client " << c->user();
    }
    Workstation& client(qint32 user) {
        for (auto& c : clients)
            if (c->user() == user)
                return *c;
        throw std::logic_error("no such client");
    }
    int holders() {
        int n = 0;
        for (auto& c : clients)
            if (c->state().contains("holding=1"))
                ++n;
        return n;
    }

    TempDatabase database;
    std::vector<std::unique_ptr<Workstation>> clients;
};

TEST_F(WorkstationsTest, NoteAnnouncementReachesExactlyItsRecipients) {
    start(47321, {12, 3, 7, 5});
    client(12).send("note 3*7");
    for (qint32 user : {3, 7}) {
        const QString line = client(user).expect("note ");
        EXPECT_TRUE(QRegularExpression(R"(^note User12 \d\d/\d\d/\d{4} \d\d:\d\d:\d\d [AP]M$)").match(line).hasMatch())
            << user << ": " << line.toStdString();
    }
    EXPECT_EQ(client(5).stateUntil("net=1"), "state holder=0 holding=0 net=1 received=0 sent=0");
    EXPECT_EQ(client(12).stateUntil("net=1"), "state holder=0 holding=0 net=1 received=0 sent=1");
    for (qint32 user : {12, 3, 7, 5})
        EXPECT_FALSE(client(user).unread().join(';').contains("note ")) << user;

    // A datagram of another database is dropped uncounted everywhere.
    client(12).send("other-db");
    QThread::msleep(500);
    EXPECT_EQ(client(3).state(), "state holder=0 holding=0 net=1 received=1 sent=0");
    EXPECT_EQ(client(5).state(), "state holder=0 holding=0 net=1 received=0 sent=0");
}

TEST_F(WorkstationsTest, ANoteToTwoThousandIsHeardOnceByEachRecipient) {
    start(47326, {12, 3, 7, 5});
    // Users 3 and 7 first and last, 5 not named: too long for one datagram, announced in two.
    QStringList ids{"3"};
    for (int id = 13; id <= 2012; ++id)
        ids << QString::number(id);
    ids << "7";
    client(12).send("note " + ids.join('*'));
    for (qint32 user : {3, 7}) {
        EXPECT_TRUE(client(user).expect("note ").startsWith("note User12 ")) << user;
        EXPECT_EQ(client(user).stateUntil("net=2"), "state holder=0 holding=0 net=2 received=1 sent=0") << user;
        EXPECT_FALSE(client(user).unread().join(';').contains("note ")) << user;
    }
    EXPECT_EQ(client(5).stateUntil("net=2"), "state holder=0 holding=0 net=2 received=0 sent=0");
    EXPECT_EQ(client(12).stateUntil("net=2"), "state holder=0 holding=0 net=2 received=0 sent=2");
}

TEST_F(WorkstationsTest, OneHolderAtATimeAndAReleaseOnExitHandsTheTokenOver) {
    start(47322, {12, 3, 7});
    client(12).send("connect");
    EXPECT_TRUE(client(3).stateUntil("holder=12").contains("holder=12"));
    EXPECT_TRUE(client(7).stateUntil("holder=12").contains("holder=12"));
    client(3).send("connect");
    EXPECT_TRUE(client(12).stateUntil("holder=3").contains("holder=3"));
    EXPECT_TRUE(client(7).stateUntil("holder=3").contains("holder=3"));
    for (auto& c : clients)
        c->send("pass");
    EXPECT_EQ(holders(), 1);
    EXPECT_TRUE(client(3).state().contains("holding=1"));

    // The holder exits with the Exit command: released for everybody, and the next tick claims it.
    client(3).send("exit");
    EXPECT_TRUE(client(3).finished(3000));
    EXPECT_TRUE(client(12).stateUntil("holder=-1").contains("holder=-1"));
    EXPECT_TRUE(client(7).stateUntil("holder=-1").contains("holder=-1"));
    client(7).send("tick");
    EXPECT_TRUE(client(12).stateUntil("holder=7").contains("holder=7"));
    client(12).send("tick"); // knows a holder of age 0: no claim
    client(12).send("pass");
    EXPECT_TRUE(client(7).state().contains("holder=7 holding=1"));
    EXPECT_TRUE(client(12).state().contains("holder=7 holding=0"));

    // The holder goes silent (closed without a release): the others take over after 25 minutes.
    client(7).send("close");
    EXPECT_TRUE(client(7).finished(3000));
    client(12).send("advance 25");
    client(12).send("tick");
    EXPECT_TRUE(client(12).state().contains("holder=7 holding=0"));
    client(12).send("advance 1");
    client(12).send("tick");
    EXPECT_TRUE(client(12).state().contains("holder=12 holding=1"));
}

TEST_F(WorkstationsTest, ExitDuringAResponseWaitIsNotHeldUp) {
    start(47323, {12, 3});
    client(12).send("note 3");
    QThread::msleep(500); // client 3 is now inside its 3-second wait
    QElapsedTimer t;
    t.start();
    client(3).send("close");
    EXPECT_TRUE(client(3).finished(2000));
    EXPECT_LT(t.elapsed(), 1500);
    EXPECT_FALSE(client(3).unread().join(';').contains("note ")) << "the waiting announcement was dropped";
}

TEST_F(WorkstationsTest, ClientsOfADatabaseWithoutKeyListAgreeOnTheOneSecretTheyDraw) {
    // Four clients start at once on a file without a secret: each one that finds none draws one.
    start(47324, {12, 3, 7, 5}, QString());
    client(12).send("note 3*7");
    for (qint32 user : {3, 7})
        EXPECT_TRUE(client(user).expect("note ").startsWith("note User12 ")) << user;
    EXPECT_TRUE(client(5).stateUntil("net=1").contains("net=1"));
    Connection file;
    file.open(database.path);
    EXPECT_EQ(file.query("SELECT Secret FROM NotifySecret")->rowCount, 1);
}

TEST_F(WorkstationsTest, AReplayFloodMakesAClientActOnceAndKeepsItResponsive) {
    start(47325, {12, 3});
    // One genuine note announcement, then thousands of copies of its bytes.
    client(12).send("flood 20000 3");
    ASSERT_EQ(client(12).expect("flooded", 20000), "flooded");
    EXPECT_TRUE(client(3).expect("note ").startsWith("note User12 "));
    EXPECT_EQ(client(3).state(), "state holder=0 holding=0 net=1 received=1 sent=0");
    EXPECT_FALSE(client(3).unread().join(';').contains("note ")) << "acted once";
}

} // namespace
