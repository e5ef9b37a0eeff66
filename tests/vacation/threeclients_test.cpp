// Three workstations running the program on one database file over the isolated test network: Ann asks Bob,
// the approver, for a vacation; Cy, who is no approver, cannot approve one.
#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/sqlvalues.h"
#include "dictionary/adminfields.h"
#include "platform/udpsocket.h"
#include "support/builtdatabase.h"
#include "support/desk.h"
#include "support/lineclient.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>

namespace {

class ThreeClientsVacationTest : public testing::Test {
protected:
    void SetUp() override {
        // The test is skipped unless only the loopback network is present.
        if (!onlyLoopbackNetwork())
            GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
        ASSERT_TRUE(db.build());
        ASSERT_TRUE(connectSharedDatabase(db.path));
        ASSERT_TRUE(addEmployee("Ann", "", "Lee", "", "", 0, 0, ""));
        ASSERT_TRUE(addEmployee("Bob", "", "Ray", "", "", 0, 0, ""));
        ASSERT_TRUE(addEmployee("Cy", "", "Fox", "", "", 0, 0, ""));
        // Bob and Cy are taken as the next two ids after Ann's, which relies on the three
        // employees getting consecutive ids in the order they were added.
        ann = gcnDatabase.query("SELECT MIN(E3) FROM E")->value(0, 0).toInt32().value_or(-1);
        bob = ann + 1;
        cy = ann + 2;
        ASSERT_TRUE(addGroup("Approvers", 0));
        const qint32 approvers = gcnDatabase.query("SELECT MAX(G1) FROM G")->value(0, 0).toInt32().value_or(-1);
        // All three join group 1; only Bob joins the approvers group.
        for (qint32 user : {ann, bob, cy})
            ASSERT_TRUE(addGroupMember(user, 1));
        ASSERT_TRUE(addGroupMember(bob, approvers));
        // The shared connection is closed before db.execute writes the settings into the file, and
        // before any client starts.
        disconnectSharedDatabase();
        // The port depends on the process id so parallel runs differ: pid 45123 gives 20000 + 5123
        // + 7 = 25130, always within 20007..40006.
        const qint32 port = 20000 + qint32(QCoreApplication::applicationPid() % 20000) + 7;
        ASSERT_TRUE(
            db.execute({"UPDATE E SET E13 = \"IN\"", "UPDATE A SET A24 = " + sqlNumber(fieldA24, port),
                        "UPDATE A SET A39 = " + sqlText(fieldA39, "3"), "UPDATE A SET A27 = " + sqlNumber(fieldA27, 1),
                        "UPDATE A SET A28 = " + sqlNumber(fieldA28, 1), "UPDATE A SET A40 = " + sqlNumber(fieldA40, 1),
                        "UPDATE A SET A26 = " + sqlNumber(fieldA26, approvers)}));
        // Each client runs on its own loopback address against the same database file.
        annClient = start(annDesk, ann, "127.0.0.41");
        bobClient = start(bobDesk, bob, "127.0.0.42");
        cyClient = start(cyDesk, cy, "127.0.0.43");
        // Each client has up to 20000 ms to report ready.
        for (LineClient* client : {annClient.get(), bobClient.get(), cyClient.get()})
            ASSERT_EQ(client->expect("ready", 20000), "ready");
    }

    std::unique_ptr<LineClient> start(const Desk& desk, qint32 user, const QString& address) {
        // Each client is given its desk's program path, its user id and the day 2024-05-06.
        return std::make_unique<LineClient>(BREVANTIX_VACCLIENT,
                                            QStringList{desk.path("program"), QString::number(user), "2024-05-06"},
                                            desk.environment(address));
    }

    // The columns of a table's first row, joined by blanks.
    QString cells(const QString& table, const QStringList& columns) const {
        QStringList values;
        for (const QString& column : columns)
            values << db.cell("SELECT " + column + " FROM " + table);
        return values.join(' ');
    }

    QString statusOf(LineClient& client, qint32 user) {
        client.send("status " + QString::number(user));
        // The reply line is matched on "status <id> ", and section(' ', 2) returns everything from
        // its third field on: "status 5 IN" gives "IN".
        return client.expect("status " + QString::number(user) + " ").section(' ', 2);
    }

    BuiltDatabase db;
    Desk annDesk{db.path, "Ann Lee"};
    Desk bobDesk{db.path, "Bob Ray"};
    Desk cyDesk{db.path, "Cy Fox"};
    qint32 ann = 0, bob = 0, cy = 0;
    std::unique_ptr<LineClient> annClient;
    std::unique_ptr<LineClient> bobClient;
    std::unique_ptr<LineClient> cyClient;
};

TEST_F(ThreeClientsVacationTest, AnApproverBooksTheRequestAndTheAutoUpdateSetsVacationOnItsFirstDay) {
    // Ann's request reaches Bob's client, which opens it within 15 s; the stored dates are
    // "mm/dd/yyyy", and V6 is 1.
    annClient->send(QString("request %1 2024-05-07 2024-05-08").arg(bob));
    EXPECT_EQ(annClient->expect("box "), "box The vacation request has been sent.");
    const QString request = db.cell("SELECT MAX(V3) FROM V");
    EXPECT_EQ(bobClient->expect("opened request", 15000), "opened request " + request);
    EXPECT_EQ(cells("V", {"V8", "V10", "V6"}), "05/07/2024 05/08/2024 1");

    // Approval empties V, writes a W row for Ann with W8 0 and a note from Bob to Ann, which Ann's
    // client then opens.
    bobClient->send("approve");
    EXPECT_EQ(bobClient->expect("box "), "box The vacation has been added to the vacation calendar.  A "
                                         "confirmation note has been sent to Lee, Ann");
    EXPECT_EQ(bobClient->expect("answered"), "answered");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM V"), "0");
    EXPECT_EQ(cells("W", {"W7", "W10", "W1", "W5", "W8"}), QString("%1 %2 05/07/2024 05/08/2024 0").arg(ann).arg(bob));
    EXPECT_EQ(cells("N", {"N2", "N8"}), QString("%1 %2").arg(bob).arg(ann));
    EXPECT_EQ(annClient->expect("opened note", 15000), "opened note " + db.cell("SELECT MAX(N3) FROM N"));

    // The day before, nobody is on vacation; on the first day the token holder's auto-update sets Ann.
    for (LineClient* client : {annClient.get(), bobClient.get(), cyClient.get()})
        client->send("pass");
    // After one pass on 05/06, Ann is still IN.
    EXPECT_EQ(statusOf(*annClient, ann), "IN");
    // Each client is moved to 05/07 and runs five passes.
    for (LineClient* client : {annClient.get(), bobClient.get(), cyClient.get()}) {
        client->send("day 2024-05-07");
        for (int pass = 0; pass < 5; ++pass)
            client->send("pass");
    }
    // Each answers once its passes ran, whichever of them holds the token.
    for (LineClient* client : {annClient.get(), bobClient.get(), cyClient.get()})
        statusOf(*client, ann);
    // Ann's status, her E13 and W8 have all changed after the first day's passes.
    EXPECT_EQ(statusOf(*annClient, ann), "VACA");
    EXPECT_EQ(db.cell(QString("SELECT E13 FROM E WHERE E3 = %1").arg(ann)), "VACA");
    EXPECT_EQ(db.cell("SELECT W8 FROM W"), "1");
}

TEST_F(ThreeClientsVacationTest, AClientOutsideTheApprovalGroupCannotApprove) {
    annClient->send(QString("requestto %1 2024-05-07 2024-05-08").arg(cy));
    EXPECT_EQ(cyClient->expect("opened request", 15000), "opened request " + db.cell("SELECT MAX(V3) FROM V"));
    // Cy is not in the approval group: the approval is refused and nothing is written, but the
    // request stays.
    cyClient->send("approve");
    EXPECT_EQ(cyClient->expect("box "), "box You are not a member of the vacation approval group.");
    EXPECT_EQ(cyClient->expect("answered"), "answered");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM W"), "0");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM N"), "0");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM V"), "1");
    // Cy can still deny; the request is deleted and no W row is written.
    cyClient->send("deny");
    EXPECT_EQ(cyClient->expect("box "), "box You have denied the vacation request.  A message has been sent to "
                                        "Lee, Ann");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM V"), "0");
    EXPECT_EQ(db.cell("SELECT COUNT(*) FROM W"), "0");
}

} // namespace
