// Three workstations running the program with its message windows on one database file, each with its own
// address, profile and user values, talking over the isolated test network.
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/adminfields.h"
#include "dictionary/fields.h"
#include "platform/udpsocket.h"
#include "support/builtdatabase.h"
#include "support/desk.h"
#include "support/lineclient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Skips unless only the loopback network is present. It builds the database file and adds Ann, Bo
// and Cy, all to group 1, with Bo and Cy also in "Floor". Then it disconnects, writes the shared
// settings, and starts one client process per user.
class ThreeClientsTest : public testing::Test {
protected:
    void SetUp() override {
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
        ASSERT_TRUE(db.build());
        ASSERT_TRUE(connectSharedDatabase(db.path));
        for (const auto& [first, last] : {std::pair{"Ann", "Lee"}, {"Bo", "Chan"}, {"Cy", "Fox"}})
            ASSERT_TRUE(addEmployee(first, "", last, "", "", 0, 0, ""));
        // The three ids are taken as consecutive from the smallest E3, which holds only when these
        // are the first rows added.
        ann = gcnDatabase.query("SELECT MIN(E3) FROM E")->value(0, 0).toInt32().value_or(-1);
        bo = ann + 1;
        cy = ann + 2;
        ASSERT_TRUE(addGroupMember(ann, 1) && addGroupMember(bo, 1) && addGroupMember(cy, 1));
        ASSERT_TRUE(addGroup("Floor", 0));
        const qint32 floor = gcnDatabase.query("SELECT MAX(G1) FROM G")->value(0, 0).toInt32().value_or(-1);
        ASSERT_TRUE(addGroupMember(bo, floor) && addGroupMember(cy, floor));
        disconnectSharedDatabase();
        // A port of this test process's own; the shortest random wait.
        const qint32 port = 20000 + qint32((QCoreApplication::applicationPid() + 7919) % 20000);
        // Written through the file after the shared connection is closed, so each client reads
        // these values when it starts.
        ASSERT_TRUE(db.execute({"UPDATE E SET E13 = \"IN\"", "UPDATE A SET A24 = " + sqlNumber(fieldA24, port),
                                "UPDATE A SET A39 = " + sqlText(fieldA39, "3")}));
        annClient = start(annDesk, ann, "127.0.0.41");
        boClient = start(boDesk, bo, "127.0.0.42");
        cyClient = start(cyDesk, cy, "127.0.0.43");
        for (LineClient* client : {annClient.get(), boClient.get(), cyClient.get()}) {
            // A client first prints "ready" within 30 seconds, then its state must report online=1
            // within 10 seconds.
            ASSERT_EQ(client->expect("ready", 30000), "ready");
            ASSERT_TRUE(client->stateUntil("online=1", 10000).contains("online=1"));
        }
    }

    std::unique_ptr<LineClient> start(const Desk& desk, qint32 user, const QString& address) {
        // Runs the message client program with the desk's program path and the user id; the desk's
        // environment carries the address.
        return std::make_unique<LineClient>(BREVANTIX_MESSAGECLIENT,
                                            QStringList{desk.path("program"), QString::number(user)},
                                            desk.environment(address));
    }

    // The windows a client lists, up to "windows end".
    static QStringList windows(LineClient& client) {
        client.send("windows");
        QStringList lines;
        // Gathers lines while they start with "window" and stops at "windows end". Any other line
        // also ends the list, and that line is not kept.
        for (QString line = client.expect("window"); line.startsWith("window") && line != "windows end";
             line = client.expect("window"))
            lines << line;
        return lines;
    }

    // A cell of the database file, read on a connection of its own; waits up to two seconds for the value.
    QString cellOnceIs(const QString& query, const QString& wanted) const {
        QElapsedTimer timer;
        timer.start();
        QString value = db.cell(query);
        // Polls every 50 ms for up to two seconds. It returns the last value read even when that
        // is not the wanted one, so a failing check shows what was found.
        while (value != wanted && timer.elapsed() < 2000) {
            QThread::msleep(50);
            value = db.cell(query);
        }
        return value;
    }

    // Members are built in declaration order, so db exists before the desks that use its path.
    BuiltDatabase db;
    Desk annDesk{db.path, "Ann Lee"};
    Desk boDesk{db.path, "Bo Chan"};
    Desk cyDesk{db.path, "Cy Fox"};
    qint32 ann = 0, bo = 0, cy = 0;
    std::unique_ptr<LineClient> annClient, boClient, cyClient;
};

TEST_F(ThreeClientsTest, AGroupNoteItsReplyAndAPhoneMessageTravelBetweenThreeWorkstations) {
    // Ann writes to the group "Floor" (Bo and Cy): one row each, and both open it from the announcement.
    annClient->send("notegroup Floor Budget");
    // Each client answers a command with a "box" line holding the message box text.
    EXPECT_EQ(annClient->expect("box"), "box The note has been sent.");
    const QString boOpened = boClient->expect("opened note", 15000);
    const QString cyOpened = cyClient->expect("opened note", 15000);
    const QString boNote = db.cell("SELECT N3 FROM N WHERE N8 = " + QString::number(bo));
    const QString cyNote = db.cell("SELECT N3 FROM N WHERE N8 = " + QString::number(cy));
    EXPECT_EQ(boOpened, "opened note " + boNote);
    EXPECT_EQ(cyOpened, "opened note " + cyNote);
    // N2 is compared with the sender's id: Ann sent both rows.
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM N WHERE N2 = " + QString::number(ann)), "2");
    // Both rows carry one date and time, because the date and time are joined into a single value.
    EXPECT_EQ(db.cell("SELECT COUNT(DISTINCT N1 || N7) FROM N"), "1") << "one date and time for the send";
    // Read marks are written by the other processes, so the sum is polled until both rows show
    // read.
    EXPECT_EQ(cellOnceIs("SELECT SUM(N5) FROM N", "2"), "2") << "both marked read";
    // Bo's window shows the sender as "Lee, Ann".
    EXPECT_EQ(windows(*boClient), QStringList({"window note " + boNote + " from=Lee, Ann subject=Budget"}));
    EXPECT_EQ(windows(*cyClient), QStringList({"window note " + cyNote + " from=Lee, Ann subject=Budget"}));

    // Bo replies from his window; the reply goes to Ann by the stored sender id and opens at her desk.
    boClient->send("reply " + boNote + " Thanks");
    EXPECT_EQ(boClient->expect("box"), "box The note has been sent.");
    const QString annOpened = annClient->expect("opened note", 15000);
    const QString reply = db.cell("SELECT N3 FROM N WHERE N8 = " + QString::number(ann));
    EXPECT_EQ(annOpened, "opened note " + reply);
    // The reply's N2 is Bo, and its recipient N8 is Ann, as found above.
    EXPECT_EQ(db.cell("SELECT N2 FROM N WHERE N3 = " + reply), QString::number(bo));
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM N"), "3");
    // The reply's subject gains "RE: ".
    EXPECT_EQ(windows(*annClient), QStringList({"window note " + reply + " from=Chan, Bo subject=RE: Budget"}));

    // Ann takes a call for Cy; it opens at Cy's desk.
    annClient->send("phone Fox, Cy");
    EXPECT_EQ(annClient->expect("box"), "box The phone message has been sent.");
    const QString call = db.cell("SELECT P16 FROM P");
    EXPECT_EQ(cyClient->expect("opened phone", 15000), "opened phone " + call);
    // P13 holds the recipient Cy and P23 the taker Ann.
    EXPECT_EQ(db.cell("SELECT P13 || ' ' || P23 FROM P"), QString("%1 %2").arg(cy).arg(ann));
    EXPECT_EQ(cellOnceIs("SELECT P20 FROM P", "1"), "1");
    const QStringList cysWindows = windows(*cyClient);
    EXPECT_TRUE(cysWindows.contains("window phone " + call + " from=Jo Brown taken=Lee, Ann"))
        << cysWindows.join('\n').toStdString();
    // Bo, who is not the recipient, gets no phone window.
    EXPECT_TRUE(windows(*boClient).filter("window phone").isEmpty()) << "the call was for Cy only";

    for (LineClient* client : {annClient.get(), boClient.get(), cyClient.get()}) {
        // No client saw a box beyond those already expected, such as an error.
        EXPECT_TRUE(client->unread().filter("box ").isEmpty()) << client->unread().join('\n').toStdString();
        client->send("exit");
        // "exit" ends each client, which answers with "bye".
        EXPECT_TRUE(client->expect("bye").startsWith("bye"));
    }
}

} // namespace
