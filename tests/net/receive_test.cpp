/*
 * Tests what `receiveNotification` does with each datagram that `sealed` produces or that is
 * handed in raw. It checks which datagrams are dropped before any counting, how
 * `glngNetworkMessages` and `glngMessagesReceived` count the rest, which modes reach the recorded
 * `handler.calls`, and how the recipient list and the sender look-ups decide who acts. The
 * `ReceiveTest` fixture makes every wait zero-length and restores the saved minimum afterwards.
 * Tests call `settle()` before reading the handler calls of datagrams whose handling may wait.
 */
#include "support/netfixture.h"

#include "dictionary/adminfields.h"
#include "dictionary/constants.h"
#include "net/receiveNotification.h"
#include "net/token.h"
#include "platform/random.h"
#include "session/statistics.h"
#include "util/textutil.h"

#include <QElapsedTimer>

namespace {

// Fixture around `NetTest` that saves `fieldA39.lngMinValue` before zeroing it and puts it back in
// `TearDown`, so later tests see the original minimum.
class ReceiveTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        // Waits of no time, so that only the wait tests spend seconds.
        savedMinimum = fieldA39.lngMinValue;
        fieldA39.lngMinValue = 0;
        gobjDBAdmin.intRandomInterval = 0;
    }
    void TearDown() override {
        fieldA39.lngMinValue = savedMinimum;
        NetTest::TearDown();
    }
    // Seals the fields with the current `gobjDBAdmin` settings, then passes the bytes to the code
    // under test exactly as a socket would.
    static void receive(const NotificationDatagram& d) { receiveNotification(sealed(d)); }

    qint32 savedMinimum = 0;
};

TEST_F(ReceiveTest, AnnouncementsReachTheHandlerWithTheSendersName) {
    // Every sender id gets the name "Name<id>", and no second look-up is given; the datagram's
    // sender 9 therefore shows as "Name9" in each call.
    FunctionSenders named{[](qint32 id) { return QStringLiteral("Name%1").arg(id); }, {}};
    setSenderLookups(&named);
    const struct {
        qint32 mode;
        QString call;
    } cases[] = {
        {2, "getNewNote|Name9|06/14/2003|09:05:33 AM"},
        {3, "getNewPhoneMessage|Name9|06/14/2003|09:05:33 AM"},
        {4, "getNewVacationRequest|Name9|06/14/2003|09:05:33 AM"},
        {12, "loadAdminSettings"},
    };
    for (const auto& c : cases) {
        handler.calls.clear();
        receive(fields(c.mode));
        EXPECT_TRUE(settle());
        EXPECT_EQ(handler.calls, QStringList{c.call}) << c.mode;
    }
    // Each of the four datagrams adds one to both counters.
    EXPECT_EQ(glngNetworkMessages, 4);
    EXPECT_EQ(glngMessagesReceived, 4);
}

// None of these five datagrams is counted. The sender must be a number, the mode must be present,
// the database id is compared case-sensitively, and a text of only two fields is unreadable.
TEST_F(ReceiveTest, DroppedBeforeCountingWhenNotThisDatabaseOrUnreadable) {
    NotificationDatagram otherDatabase = fields(2);
    otherDatabase.strDatabaseID = "DB-TWO"; // sealed with this database's key, but naming another
    NotificationDatagram noSender = fields(2);
    noSender.strSender = "nine";
    NotificationDatagram noMode = fields(2);
    noMode.strMode = "";
    NotificationDatagram caseDiffers = fields(2);
    caseDiffers.strDatabaseID = "db-one";
    for (const auto& d : {otherDatabase, noSender, noMode, caseDiffers})
        receive(d);
    receiveNotification(packNotification("9" + gstrFieldSeparator + "only two fields"));
    // A default `NetState` means every counter and token value is still untouched.
    EXPECT_EQ(netState(), NetState{});
    EXPECT_TRUE(handler.calls.isEmpty());
}

TEST_F(ReceiveTest, OwnDatagramsCountButOnlyAnnouncementsAct) {
    // This client's own claim comes back: counted, nothing else, no trace line.
    TraceCapture trace;
    // Mode 10 sent from this client's own address by sender 5.
    NotificationDatagram claim = fields(10);
    claim.strSender = "5";
    claim.strSenderAddress = kOwnAddress;
    receive(claim);
    NetState expected{};
    expected.network = 1;
    EXPECT_EQ(netState(), expected);
    EXPECT_EQ(trace.text(), "");

    // A note to a group the sender belongs to: counted twice and opened at once, although waits last 3 seconds.
    fieldA39.lngMinValue = 3;
    gobjDBAdmin.intRandomInterval = 3;
    NotificationDatagram note = fields(2);
    note.strSender = "5";
    note.strSenderAddress = kOwnAddress;
    // The list names 5, the sender's own id, so the note reaches this client.
    note.strRecipients = "3*5*7";
    QElapsedTimer clock;
    clock.start();
    receive(note);
    // Under one second, although both waits are set to 3 seconds, so an own note is handled
    // without waiting.
    EXPECT_LT(clock.elapsed(), 1000);
    EXPECT_EQ(handler.calls, QStringList{"getNewNote|<UNKOWN>|06/14/2003|09:05:33 AM"});
    // 2 = the echoed claim plus this note; only the note counts as received.
    EXPECT_EQ(glngNetworkMessages, 2);
    EXPECT_EQ(glngMessagesReceived, 1);
    // The database id is masked in the trace.
    EXPECT_TRUE(trace.text().contains("MESSAGE_RECEIVED - " + note.join().replace("DB-ONE", "***")));
    EXPECT_FALSE(trace.text().contains("DB-ONE"));
}

// The receiving user here is 5. Entries are trimmed and compared as text, "0" reaches everyone,
// and the scan stops at the first entry equal to "__err__" (case-sensitive). So "5*__err__"
// reaches, but "__err__*5" and "3* __err__ *5" do not.
TEST_F(ReceiveTest, RecipientListDecidesWhoActs) {
    const struct {
        QString list;
        bool reaches;
    } cases[] = {{"0", true},          {"5*0", true},        {"0*5", true},        {"5", true},
                 {" 5 * 7", true},     {"3*7", false},       {"05", false},        {"", false},
                 {"15*50", false},     {"3**5", true},       {"\"5\"", false},     {"*5", true},
                 {"-5", false},        {"5*__err__", true},  {"__err__*5", false}, {"3* __err__ *5", false},
                 {"__err__*0", false}, {"3*__ERR__*5", true}};
    for (const auto& c : cases) {
        handler.calls.clear();
        NotificationDatagram d = fields(2);
        d.strRecipients = c.list;
        const qint32 before = glngMessagesReceived;
        receive(d);
        EXPECT_TRUE(settle());
        EXPECT_EQ(handler.calls.size(), c.reaches ? 1 : 0) << c.list.toStdString();
        EXPECT_EQ(glngMessagesReceived - before, c.reaches ? 1 : 0) << c.list.toStdString();
    }
    // Every datagram counts as a network message, whether or not the list reaches this user.
    EXPECT_EQ(glngNetworkMessages, qint32(std::size(cases)));
}

// "07" misses 7 because entries are compared as text. An empty list matches nothing, not even 0.
// "3*" finds 3 despite its empty last entry.
TEST(IsInRecipientList, ComparesTrimmedEntriesAsText) {
    const struct {
        QString list;
        qint32 id;
        bool in;
    } cases[] = {{"3*7*12", 7, true}, {"3*7*12", 1, false}, {"07", 7, false}, {"", 0, false},
                 {"0", 0, true},      {" 12 ", 12, true},   {"3*", 3, true},  {"-1", -1, true}};
    for (const auto& c : cases)
        EXPECT_EQ(isInRecipientList(c.list, c.id), c.in) << c.list.toStdString() << " / " << c.id;
}

// The list read field by field, as receivers did before it was split once.
bool inListFieldByField(const QString& list, qint32 id) {
    // Reads fields 1, 2, … until `getDelimitedField` gives "__err__". That ends the search with
    // false, so a literal "__err__" entry stops it as well.
    for (qint32 n = 1;; ++n) {
        const QString entry = getDelimitedField(list, n, QStringLiteral("*"), false);
        if (entry == QStringLiteral("__err__"))
            return false;
        // Exact text of the decimal id: for id 7, "7" matches but "07" does not.
        if (entry == QString::number(id))
            return true;
    }
}

// `isInRecipientList` must agree with the field-by-field reading for every list. The lists include
// quotes, empty entries, a 500-entry list and "__err__" in each position, and each is tried with
// ids from -1 to 501.
TEST(IsInRecipientList, FindsWhatTheFieldByFieldReadingFound) {
    QStringList longList;
    for (int id = 1; id <= 500; ++id)
        longList << QString::number(id);
    const QString lists[] = {"3*7*12",
                             " 3 *7 ",
                             "3**7",
                             "*3",
                             "3*",
                             "**",
                             "\"3*7\"*12",
                             "3*\"7",
                             "\"\"*3",
                             "x*3",
                             "3x*-1",
                             "",
                             " ",
                             "0",
                             "7*7",
                             longList.join('*'),
                             "3*__err__*7",
                             "__err__*3",
                             "__err__",
                             "3*__err__",
                             " __err__ *3",
                             "\"__err__\"*3",
                             "\"3*__err__\"*7",
                             "__err__x*3",
                             "__ERR__*3",
                             "3*__err__*__err__*7",
                             "__err__*0",
                             longList.join('*') + "*__err__*501",
                             "3*\"__err__*7\"*12"};
    for (const QString& list : lists)
        for (const qint32 id : {-1, 0, 3, 7, 12, 250, 500, 501}) {
            // Only the first 20 characters of the list are shown, keeping the 500-entry list
            // readable.
            SCOPED_TRACE(testing::Message() << "[" << list.left(20).toStdString() << "] / " << id);
            EXPECT_EQ(isInRecipientList(list, id), inListFieldByField(list, id));
        }
}

TEST_F(ReceiveTest, UnknownModesAreCountedAndIgnored) {
    // These modes are unknown. Each is counted in both counters, reaches no handler and leaves
    // `glngTokenHolderID` at 0.
    for (qint32 mode : {0, -1, 5, 6, 7, 14, 2147483647}) {
        receive(fields(mode));
    }
    EXPECT_EQ(glngNetworkMessages, 7);
    EXPECT_EQ(glngMessagesReceived, 7);
    EXPECT_TRUE(handler.calls.isEmpty());
    EXPECT_EQ(glngTokenHolderID, 0);
}

TEST_F(ReceiveTest, TokenDatagramsFromAnotherComputerMoveTheTokenState) {
    // Token datagrams must not touch `gbolTokenHolder`; starting it at true shows that they leave
    // it alone.
    gbolTokenHolder = true; // only this client's own operations and the refresh pass change it
    // Mode 10 makes sender 9 the holder and copies the datagram's date and time into both the
    // token pair and the refresh pair.
    receive(fields(10));
    EXPECT_EQ(glngTokenHolderID, 9);
    EXPECT_EQ(QStringList({gstrTokenDate, gstrTokenTime, gstrTokenRefreshDate, gstrTokenRefreshTime}),
              QStringList({"06/14/2003", "09:05:33 AM", "06/14/2003", "09:05:33 AM"}));

    // Mode 13 changes only the refresh date and time; the holder and the token date stay.
    NotificationDatagram refresh = fields(13);
    refresh.strDate = "06/15/2003";
    refresh.strTime = "10:00:00 AM";
    receive(refresh);
    EXPECT_EQ(glngTokenHolderID, 9);
    EXPECT_EQ(QStringList({gstrTokenDate, gstrTokenTime, gstrTokenRefreshDate, gstrTokenRefreshTime}),
              QStringList({"06/14/2003", "09:05:33 AM", "06/15/2003", "10:00:00 AM"}));

    // Mode 11 sets the holder to -1 and empties all four date and time fields.
    receive(fields(11));
    EXPECT_EQ(glngTokenHolderID, -1);
    EXPECT_EQ(QStringList({gstrTokenDate, gstrTokenTime, gstrTokenRefreshDate, gstrTokenRefreshTime}),
              QStringList({"", "", "", ""}));
    EXPECT_TRUE(gbolTokenHolder);
    EXPECT_TRUE(handler.calls.isEmpty());
}

TEST_F(ReceiveTest, RemoteCommandsNeedAFullAdministratorAndLiveNotesAKnownSender) {
    // Without the user look-ups nobody qualifies.
    for (qint32 mode : {1, 8, 9})
        receive(fields(mode));
    EXPECT_TRUE(handler.calls.isEmpty());
    EXPECT_EQ(glngMessagesReceived, 3);

    // Sender 9 is "Ann" with level 2; every other id is unknown with level 1.
    FunctionSenders ann{[](qint32 id) { return id == 9 ? QStringLiteral("Ann") : QStringLiteral("<UNKOWN>"); },
                        [](qint32 id) { return id == 9 ? 2 : 1; }};
    setSenderLookups(&ann);
    for (qint32 mode : {1, 8, 9})
        receive(fields(mode));
    EXPECT_TRUE(settle());
    // Mode 1 opens the note with sender id, time, date and the datagram's two text fields; mode 8
    // disconnects; mode 9 connects.
    EXPECT_EQ(handler.calls, QStringList({"openNoteIndirect|9|09:05:33 AM|06/14/2003|Lunch|At noon", "userDisconnect",
                                          "mnuConnect_Click"}));

    handler.calls.clear();
    for (qint32 mode : {1, 8, 9}) {
        NotificationDatagram partialAdministrator = fields(mode);
        // Sender 4 has level 1, so none of the three modes acts.
        partialAdministrator.strSender = "4";
        receive(partialAdministrator);
    }
    EXPECT_TRUE(settle());
    EXPECT_TRUE(handler.calls.isEmpty());
}

TEST_F(ReceiveTest, BadInputChangesNothing) {
    // A fixed seed makes the 2000 noise inputs the same on every run.
    random_source::seed(20030614);
    const QByteArray good = sealed(fields(10));
    // The inputs cover empty, huge, doubled and half-prefixed bytes. The loop below adds every
    // strict prefix of `good`, and then random noise, each noise also followed by a byte 253 and
    // the last 43 bytes of `good`.
    QList<QByteArray> inputs{QByteArray(), QByteArray(70000, char(253)), QByteArray(1 << 20, 'x'), good + good,
                             good.left(good.size() / 2) + good};
    for (qsizetype n = 0; n < good.size(); ++n)
        inputs << good.left(n);
    for (int i = 0; i < 2000; ++i) {
        QByteArray noise(random_source::between(1, 600), '\0');
        for (char& b : noise)
            b = char(random_source::between(0, 255));
        inputs << noise << noise + char(253) + good.right(43);
    }
    const classDBAdmin mine = gobjDBAdmin;
    // Changing one key character seals the next datagram under a different key list.
    gobjDBAdmin.strKeys[7] = QLatin1Char('!');
    inputs << sealed(fields(10)); // another key list
    gobjDBAdmin = mine;
    // This datagram is sealed by another database under its own id; `gobjDBAdmin` is restored
    // before any input is received.
    gobjDBAdmin.strDatabaseID = "DB-TWO";
    NotificationDatagram otherDatabase = fields(10);
    otherDatabase.strDatabaseID = "DB-TWO";
    inputs << sealed(otherDatabase); // another database's own datagram
    gobjDBAdmin = mine;

    for (const QByteArray& input : inputs)
        receiveNotification(input);
    EXPECT_EQ(netState(), NetState{});
    EXPECT_TRUE(handler.calls.isEmpty());
    // After every rejected input, the genuine datagram is still accepted, so the bad input left no
    // state that blocks it.
    receiveNotification(good);
    EXPECT_EQ(glngTokenHolderID, 9);
}

} // namespace
