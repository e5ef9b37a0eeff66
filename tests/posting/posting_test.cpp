/*
 * Posts notes, phone messages, vacation requests, bulletins, holidays and schedules into a
 * temporary shared database seeded with four users and two groups, then reads each stored row back
 * through the shared connection. A fixed clock pins every date and time text, and a box recorder
 * collects every error box, so tests can compare exact stamps and count the boxes shown.
 * Enciphered columns are checked by deciphering with the row owner's id and, where it matters, by
 * comparing raw text, so a row stored under the wrong key fails. Refusals are forced by adding a
 * trigger or by holding the file from a second connection. The last test listens for the UDP
 * announcement that follows each stored post.
 */
#include "support/netfixture.h"

#include "db/dbconnection.h"
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/notificationsocket.h"
#include "platform/boxes.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "platform/datetext.h"
#include "platform/udpsocket.h"
#include "platform/variant.h"
#include "posting/postboard.h"
#include "posting/postnotes.h"
#include "posting/postphone.h"
#include "posting/postvacation.h"
#include "support/sqlitefixture.h"
#include "util/textutil.h"

#include <QSignalSpy>
#include <algorithm>
#include <optional>
#include <sqlite3.h>

namespace {

// Users 1 to 4 (Ann, Bob, Cy, Di), all in group "All"; Bob and Cy also in "Sales". The current user is Ann.
class PostingTest : public NetTest {
protected:
    // The clock and box service are installed before the database is built and connected, so every
    // stamp and box from then on goes through them; TearDown removes them in the reverse order.
    void SetUp() override {
        NetTest::SetUp();
        setClock(&clock);
        setBoxService(&boxes);
        QStringList schema = sharedTablesSchema();
        // The membership rows below name this group as 2 and "All" as 1, which is how Bob and Cy
        // end up in both groups.
        schema << "INSERT INTO G (G3, G2) VALUES (0, \"Sales\")";
        // Users get ids 1 to 4 in this insertion order; every recipient list and membership row in
        // these tests relies on it.
        for (const char* name : {"Ann", "Bob", "Cy", "Di"})
            schema << QString("INSERT INTO E (E6) VALUES (\"%1\")").arg(name);
        for (int user = 1; user <= 4; ++user)
            schema << QString("INSERT INTO M (M1, M2) VALUES (%1, 1)").arg(user);
        schema << "INSERT INTO M (M1, M2) VALUES (2, 2)"
               << "INSERT INTO M (M1, M2) VALUES (3, 2)";
        // Failing here stops the test before any post is tried against a half-built database.
        ASSERT_TRUE(db.create(schema));
        ASSERT_TRUE(connectSharedDatabase(db.path));
        // The current user is the sender each post stores, such as N2 for notes and P23 for phone
        // messages.
        gobjMyPreferences.lngUserID = 1;
    }
    void TearDown() override {
        disconnectSharedDatabase();
        setBoxService(nullptr);
        setClock(nullptr);
        NetTest::TearDown();
    }

    // The rows of a table in the order they were stored.
    Recordset rows(const TableDescriptor& table, const classTableFields& key) {
        // Ordering by the key column gives the rows back in the order they were stored, which the
        // per-recipient lists below compare against.
        Recordset rs;
        rs.open(gcnDatabase, "SELECT * FROM " + table.strName + " ORDER BY " + key.strName);
        return rs;
    }
    static QString text(const Recordset& rs, const classTableFields& column) {
        return rs.field(column.strName).toString();
    }
    static qint32 number(const Recordset& rs, const classTableFields& column) {
        // A null or non-numeric value reads as -999, which no expected id, flag or count equals,
        // so it fails the check instead of passing as zero.
        return rs.field(column.strName).toInt32().value_or(-999);
    }
    // An enciphered column read back with the row owner's id as the cipher code.
    static QString deciphered(const Recordset& rs, const classTableFields& column, const classTableFields& owner) {
        // The owner's id goes in as the cipher code, so a column stored under any other user's key
        // does not read back as the plain text.
        return decodeFromDB(rs.field(column.strName), column.lngID, std::nullopt, std::nullopt, number(rs, owner))
            .toString();
    }
    // Makes the database refuse every new row of the table that meets the condition.
    void refuseRows(const TableDescriptor& table, const QString& condition) {
        // The trigger goes in through a separate raw handle on the file, leaving the shared
        // connection alone; RAISE(ABORT) fails the INSERT with the message "refused", which later
        // shows up in the error box. The trigger has a fixed name, so one test can add only one.
        sqlite3* handle = nullptr;
        ASSERT_EQ(sqlite3_open(db.path.toUtf8().constData(), &handle), SQLITE_OK);
        const QString trigger = "CREATE TRIGGER refuse BEFORE INSERT ON " + table.strName + " WHEN " + condition +
                                " BEGIN SELECT RAISE(ABORT, 'refused'); END";
        EXPECT_EQ(sqlite3_exec(handle, trigger.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(handle);
    }

    // Every refusal expected here is a failure with no rows counted.
    static constexpr PostOutcome kRefused{PostResult::Failed, 0};
    // Every expected date and time text below derives from this moment, 06/14/2003 09:05:33 AM,
    // moved on only by advanceSeconds.
    FixedClock clock{QDateTime(QDate(2003, 6, 14), QTime(9, 5, 33))};
    BoxRecorder boxes;
    TempDatabase db;
};

TEST_F(PostingTest, ANoteToOneUserIsStoredForHimAndReadsBack) {
    TraceCapture trace;
    const QString subject = "  Lunch \"today\"";
    const QString message = "At noon, at Bob's ";

    // A recipient list is user ids joined by '*'; here it is Bob alone.
    const PostOutcome outcome = sendNote("2", subject, message);

    // No notification socket is attached, so the note is stored but cannot be announced.
    EXPECT_EQ(outcome, (PostOutcome{PostResult::StoredNotAnnounced, 1})) << "no socket: stored, not announced";
    EXPECT_EQ(resultText(outcome, kNoteTexts), "The note has been sent.");
    Recordset n = rows(tableN, fieldN3);
    ASSERT_EQ(n.recordCount(), 1);
    EXPECT_EQ(number(n, fieldN2), 1);
    EXPECT_EQ(number(n, fieldN8), 2);
    EXPECT_EQ(text(n, fieldN1), "06/14/2003");
    EXPECT_EQ(text(n, fieldN7), "09:05:33 AM");
    EXPECT_EQ(number(n, fieldN5), 0);
    // Leading blanks of the subject and the trailing blank of the message are dropped before
    // storing.
    EXPECT_EQ(deciphered(n, fieldN6, fieldN8), "Lunch \"today\"");
    EXPECT_EQ(deciphered(n, fieldN4, fieldN8), "At noon, at Bob's");
    // The raw column equals the encoding of the untrimmed subject under Bob's code 2, so encoding
    // and storing yield the same text.
    EXPECT_EQ(text(n, fieldN6), encodeForDB(subject, fieldN6.lngID, std::nullopt, std::nullopt, 2).toString());
    EXPECT_NE(decodeFromDB(n.field("N6"), fieldN6.lngID).toString(), "Lunch \"today\"") << "not the default key";
    // The trace shows the statement with literal values; only its opening and its tail are checked
    // because the enciphered subject and message lie between them. Time N7 comes before date N1 in
    // the column order.
    EXPECT_TRUE(trace.text().contains("INSERT INTO N (N2, N8, N6, N4, N7, N1, N5) VALUES (1, 2, \""));
    EXPECT_TRUE(trace.text().contains("\", \"09:05:33 AM\", \"06/14/2003\", 0)"));
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(PostingTest, ANoteToAGroupOrToAllIsOneRowPerRecipientWithOneDateAndTime) {
    // Each case lists the recipients as given and the N8 ids expected, in the order the rows are
    // stored.
    const struct {
        QString recipients;
        QList<qint32> stored;
    } cases[] = {
        {"2*3", {2, 3}},           // the members of Sales
        {"1*2*3*4", {1, 2, 3, 4}}, // the members of All, the sender among them
        {"3*3", {3, 3}},           // named twice, stored twice
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.recipients.toStdString());
        // Each case starts from an empty note table so its rows alone are read back.
        ASSERT_TRUE(executeSQL("DELETE * FROM N"));
        clock.advanceSeconds(61);
        EXPECT_EQ(sendNote(c.recipients, "Budget", "Figures attached"),
                  (PostOutcome{PostResult::StoredNotAnnounced, qint32(c.stored.size())}));
        QList<qint32> stored;
        QStringList cipherTexts;
        for (Recordset n = rows(tableN, fieldN3); !n.eof(); n.moveNext()) {
            stored << number(n, fieldN8);
            cipherTexts << text(n, fieldN6);
            EXPECT_EQ(number(n, fieldN2), 1);
            EXPECT_EQ(text(n, fieldN1) + " " + text(n, fieldN7), datetext::dateTime(clock.now()));
            EXPECT_EQ(deciphered(n, fieldN6, fieldN8), "Budget");
            EXPECT_EQ(deciphered(n, fieldN4, fieldN8), "Figures attached");
        }
        EXPECT_EQ(stored, c.stored);
        // The "3*3" case stores both copies under the same key, so only distinct recipients are
        // expected to differ in cipher text.
        if (c.stored[0] != c.stored[1]) {
            EXPECT_NE(cipherTexts[0], cipherTexts[1]) << "each copy under its own recipient's key";
        }
    }
}

TEST_F(PostingTest, RecipientsWhoAreNoUsersAreRefusedBeforeAnythingIsStored) {
    // Covers an empty list, an unknown id, a name, an empty entry, zero, a negative id and a
    // number past the 32-bit range; each refuses the whole note with nothing stored.
    for (const QString recipients : {"", "9", "2*9", "2*Bob", "2**3", "0", "-1", "99999999999"}) {
        SCOPED_TRACE(recipients.toStdString());
        EXPECT_EQ(sendNote(recipients, "Hello", "there"), kRefused);
        EXPECT_EQ(resultText(kRefused, kNoteTexts), kNoteTexts.strNotSent);
    }
    EXPECT_FALSE(insertNote(3, 9, "Hello", "there", "09:05:33 AM", "06/14/2003", 1));
    EXPECT_EQ(rows(tableN, fieldN3).recordCount(), 0);

    // A user removed since the list was read is refused once the shared recordsets know it.
    ASSERT_TRUE(executeSQL("DELETE * FROM M WHERE M1 = 4"));
    // insertNote takes sender, recipient, subject, message, time, date and read flag; the removed
    // user is still accepted here because the shared recordsets still list him, and only after
    // setGlobalRecordsets reloads them is he refused.
    EXPECT_TRUE(insertNote(3, 4, "Hello", "there", "09:05:33 AM", "06/14/2003", 1));
    setGlobalRecordsets();
    EXPECT_FALSE(insertNote(3, 4, "Hello", "there", "09:05:33 AM", "06/14/2003", 1));
    EXPECT_EQ(rows(tableN, fieldN3).recordCount(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

// The recipients read field by field, as they were before the list was split once; nothing for an entry out of
// range.
std::optional<QList<qint32>> recipientsFieldByField(const QString& list) {
    // Reads entry n from 1 upward; the loop ends only by returning. An entry that is exactly
    // __err__ ends the list just as running out does, so "2*__err__*3" gives {2}, and any entry
    // that does not round to a 32-bit integer makes the whole list nullopt.
    QList<qint32> ids;
    for (qint32 n = 1;; ++n) {
        const QString entry = getDelimitedField(list, n, QStringLiteral("*"), false);
        if (entry == QStringLiteral("__err__"))
            return ids;
        const auto id = roundToInt32(leadingNumber(entry));
        if (!id)
            return std::nullopt;
        ids << *id;
    }
}

// sendNote must store exactly the users the field-by-field reading finds, or refuse the note when
// that reading fails, finds nobody, or finds an id outside 1 to 4.
TEST_F(PostingTest, RecipientsAreReadAsTheFieldByFieldReadingReadThem) {
    const QString lists[] = {"2*3",
                             " 2 * 3 ",
                             "2*3*",
                             "\"2*3\"*4",
                             "\"2\"*3",
                             "2.5*3.5",
                             "2x*3 y",
                             "4*4*1",
                             "2**3",
                             "*2",
                             "",
                             "\"\"",
                             "2*\"\"",
                             "1e0*2",
                             "3*1e10",
                             "-2*3",
                             "  *  ",
                             "2\"*\"3",
                             "0x2*3",
                             "2*__err__*3",
                             "__err__*2",
                             "2*__err__",
                             "__err__",
                             " __err__ *3",
                             "2*\"__err__\"*3",
                             "2*__err__x*3",
                             "2*__ERR__*3",
                             "2*__err__*9",
                             "3*__err__*__err__*4"};
    for (const QString& list : lists) {
        SCOPED_TRACE(list.toStdString());
        ASSERT_TRUE(executeSQL("DELETE * FROM N"));
        const auto expected = recipientsFieldByField(list);
        // A list counts as users only when it reads, is non-empty and every id is one of the four
        // seeded users; duplicates are allowed and stored twice.
        const bool users =
            expected && !expected->isEmpty() &&
            std::all_of(expected->begin(), expected->end(), [](qint32 id) { return id >= 1 && id <= 4; });
        const PostOutcome outcome = sendNote(list, "Budget", "Figures");
        QList<qint32> stored;
        // Rows are compared in stored order, so the recipients must be stored in the order the
        // list names them.
        for (Recordset n = rows(tableN, fieldN3); !n.eof(); n.moveNext()) {
            stored << number(n, fieldN8);
            // Each row enciphered with its own recipient's key.
            EXPECT_EQ(deciphered(n, fieldN6, fieldN8) + " " + deciphered(n, fieldN4, fieldN8), "Budget Figures");
        }
        EXPECT_EQ(outcome, (users ? PostOutcome{PostResult::StoredNotAnnounced, qint32(expected->size())} : kRefused));
        EXPECT_EQ(stored, users ? *expected : QList<qint32>());
    }
}

// The sender 3 is stored as given rather than the current user, and read flag 1 is kept.
TEST_F(PostingTest, ASavedLiveNoteIsStoredAsRead) {
    ASSERT_TRUE(insertNote(3, 1, "Live", "note", "08:00:00 AM", "06/13/2003", 1));
    Recordset n = rows(tableN, fieldN3);
    EXPECT_EQ(number(n, fieldN2), 3);
    EXPECT_EQ(number(n, fieldN5), 1);
    EXPECT_EQ(text(n, fieldN1) + " " + text(n, fieldN7), "06/13/2003 08:00:00 AM");
    EXPECT_EQ(deciphered(n, fieldN4, fieldN8), "note");
}

// The trigger refuses only the row for user 3, so the row for user 2 is written first and must be
// undone.
TEST_F(PostingTest, AStatementFailingMidwayThroughAGroupStoresNoneOfIt) {
    refuseRows(tableN, "NEW.N8 = 3");

    const PostOutcome outcome = sendNote("2*3*4", "Budget", "Figures");

    EXPECT_EQ(outcome, kRefused);
    EXPECT_EQ(resultText(outcome, kNoteTexts), kNoteTexts.strNotSent);
    // All three rows belong to one transaction; the refused INSERT rolls back the row already
    // written for user 2.
    EXPECT_EQ(rows(tableN, fieldN3).recordCount(), 0) << "the rows before the refused one are rolled back";
    // Only one box is shown, the refused statement's, carrying the trigger's message.
    EXPECT_EQ(boxes.texts(), QStringList("1811    refused")) << "the statement's own error box";

    // The transaction is over: the next note goes through.
    EXPECT_EQ(sendNote("2*4", "Budget", "Figures"), (PostOutcome{PostResult::StoredNotAnnounced, 2}));
    EXPECT_EQ(rows(tableN, fieldN3).recordCount(), 2);
}

TEST_F(PostingTest, ANoteThatCannotBeginItsTransactionStoresNothing) {
    Connection other;
    other.open(db.path);
    // The other connection holds the file for the rest of this test, and the busy handler is
    // removed so this one fails at once instead of retrying.
    other.beginTrans();
    // Another workstation holds the file, and this one does not wait for it.
    sqlite3_busy_handler(gcnDatabase.handle(), nullptr, nullptr);

    EXPECT_EQ(sendNote("2*3", "Budget", "Figures"), kRefused);
    ASSERT_EQ(boxes.texts().size(), 1);
    // The box text begins with the engine's error number and four blanks.
    EXPECT_TRUE(boxes.texts()[0].startsWith("5    ")) << boxes.texts()[0].toStdString();
    // The other connection is rolled back before counting so the read is not blocked by its
    // transaction.
    other.rollbackTrans();
    EXPECT_EQ(rows(tableN, fieldN3).recordCount(), 0);
}

PhoneMessage aCall() {
    PhoneMessage m;
    m.lngForUserID = 3;
    m.strFromLine1 = " Jo Brown ";
    m.strFromLine2 = "Brown & O'Hara";
    m.strCalledAt = "06/14/2003 9:05 AM";
    m.strPhone = "555-0100";
    m.strMessage = "Call \"back\" today";
    // Eight check flags, stored one per column in fieldP3 to fieldP10 order.
    m.lngChecks = {1, 0, 1, 0, 0, 1, 0, 1};
    return m;
}

TEST_F(PostingTest, APhoneMessageIsStoredForItsRecipientAndReadsBack) {
    // An hour later, so the stored stamp 10:05:33 AM differs from the called-at 9:05 AM and a
    // mix-up of the two columns shows.
    clock.advanceSeconds(3600);
    const PostOutcome outcome = sendPhoneMessage(aCall());

    EXPECT_EQ(outcome, (PostOutcome{PostResult::StoredNotAnnounced, 1}));
    EXPECT_EQ(resultText(outcome, kPhoneMessageTexts), "The phone message has been sent.");
    Recordset p = rows(tableP, fieldP16);
    ASSERT_EQ(p.recordCount(), 1);
    EXPECT_EQ(number(p, fieldP13), 3);
    EXPECT_EQ(number(p, fieldP23), 1) << "signed by the current user";
    // The called-at text is split into P1 for the time, padded to seconds, and P2 for the date.
    EXPECT_EQ(text(p, fieldP1), "09:05:00 AM");
    EXPECT_EQ(text(p, fieldP2), "06/14/2003");
    EXPECT_EQ(text(p, fieldP21) + " " + text(p, fieldP22), "06/14/2003 10:05:33 AM");
    EXPECT_EQ(number(p, fieldP20), 0);
    EXPECT_EQ(deciphered(p, fieldP14, fieldP13), "Jo Brown");
    EXPECT_EQ(deciphered(p, fieldP15, fieldP13), "Brown & O'Hara");
    EXPECT_EQ(deciphered(p, fieldP19, fieldP13), "555-0100");
    EXPECT_EQ(deciphered(p, fieldP17, fieldP13), "Call \"back\" today");
    // The three concatenated columns must all be empty; any non-empty one fails the check.
    EXPECT_EQ(text(p, fieldP12) + text(p, fieldP18) + text(p, fieldP11), "") << "empty numbers stay empty";
    // The columns are read in the same order the flags were given in aCall.
    QList<qint32> checks;
    for (const classTableFields* f : {&fieldP3, &fieldP4, &fieldP5, &fieldP6, &fieldP7, &fieldP8, &fieldP9, &fieldP10})
        checks << number(p, *f);
    EXPECT_EQ(checks, QList<qint32>({1, 0, 1, 0, 0, 1, 0, 1}));
}

// A called-at text with no time is stored at midnight, written as 12:00:00 AM.
TEST_F(PostingTest, APhoneMessageCalledOnADayAloneIsAtMidnight) {
    PhoneMessage m = aCall();
    m.strCalledAt = "06/14/2003";
    ASSERT_TRUE(sendPhoneMessage(m).stored());
    EXPECT_EQ(text(rows(tableP, fieldP16), fieldP1), "12:00:00 AM");
}

// An unknown recipient and an unreadable called-at time are refused before any statement runs, so
// they show no box; the trigger with condition 1 refuses every row.
TEST_F(PostingTest, APhoneMessageForNobodyOrAtNoTimeIsRefused) {
    PhoneMessage forNobody = aCall();
    forNobody.lngForUserID = 9;
    PhoneMessage atNoTime = aCall();
    atNoTime.strCalledAt = "soon";
    EXPECT_EQ(sendPhoneMessage(forNobody), kRefused);
    EXPECT_EQ(sendPhoneMessage(atNoTime), kRefused);
    refuseRows(tableP, "1");
    EXPECT_EQ(sendPhoneMessage(aCall()), kRefused);
    EXPECT_EQ(resultText(kRefused, kPhoneMessageTexts), kPhoneMessageTexts.strNotSent);
    EXPECT_EQ(rows(tableP, fieldP16).recordCount(), 0);
    EXPECT_EQ(boxes.messages.size(), 1) << "only the refused statement shows a box";
}

TEST_F(PostingTest, AVacationRequestIsStoredForItsApproverAndReadsBack) {
    // Approver 4 is the recipient whose key enciphers the reason and note.
    const PostOutcome outcome = sendVacationRequest(4, "12/22/03", "31.12.2003", " Family visit ", 1, "On leave");

    EXPECT_EQ(outcome, (PostOutcome{PostResult::StoredNotAnnounced, 1}));
    EXPECT_EQ(resultText(outcome, kVacationRequestTexts), "The vacation request has been sent.");
    Recordset v = rows(tableV, fieldV3);
    ASSERT_EQ(v.recordCount(), 1);
    EXPECT_EQ(number(v, fieldV2), 1);
    EXPECT_EQ(number(v, fieldV11), 4);
    EXPECT_EQ(text(v, fieldV1) + " " + text(v, fieldV9), "06/14/2003 09:05:33 AM");
    // Neither the two-digit year nor the dotted day-month-year is rewritten.
    EXPECT_EQ(text(v, fieldV8) + "|" + text(v, fieldV10), "12/22/03|31.12.2003") << "dates as given";
    EXPECT_EQ(number(v, fieldV7), 1);
    EXPECT_EQ(number(v, fieldV6), 0);
    EXPECT_EQ(deciphered(v, fieldV5, fieldV11), "Family visit");
    EXPECT_EQ(deciphered(v, fieldV4, fieldV11), "On leave");

    // Approver -1 is no user, so nothing more is stored.
    EXPECT_EQ(sendVacationRequest(-1, "12/22/2003", "12/31/2003", "", 0, ""), kRefused);
    EXPECT_EQ(resultText(kRefused, kVacationRequestTexts), kVacationRequestTexts.strNotSent);
    EXPECT_EQ(rows(tableV, fieldV3).recordCount(), 1);
}

TEST_F(PostingTest, PostsHolidaysAndSchedulesAreStoredWithDaysRewritten) {
    // Company holidays are a full administrator's.
    ASSERT_TRUE(executeSQL("UPDATE E SET E1 = " + sqlNumber(fieldE1, 2) + " WHERE E3 = 2"));
    // The database row for user 2 is raised to E1 = 2 and the session matches it, so the holiday
    // post is allowed.
    gobjMyPreferences.lngUserID = 2;
    gobjMyPreferences.intAdmin = 2;
    // Bulletin dates are rewritten: "12/5/2003" becomes "12/05/2003" and "2003-12-31" becomes
    // "12/31/2003".
    ASSERT_TRUE(postBulletin("12/5/2003", "2003-12-31", 2, "", " Party \"Friday\" "));
    ASSERT_TRUE(addHoliday("12/25/2003", "12/25/2003", "Christmas"));
    ASSERT_TRUE(addVacationSchedule(2, "12/31/2003", "12/22/2003", 1, "Away", 0));

    const QString stamp = "06/14/2003 09:05:33 AM";
    Recordset b = rows(tableB, fieldB1);
    EXPECT_EQ(QStringList({text(b, fieldB4), text(b, fieldB5), text(b, fieldB6)}),
              QStringList({stamp, "12/05/2003", "12/31/2003"}));
    // Both B2 and B3 are single digits here, so 22 means each is 2.
    EXPECT_EQ(number(b, fieldB2) * 10 + number(b, fieldB3), 22);
    // Bulletins are enciphered with the default key, so they decode without an owner code; an
    // empty B8 decodes to an empty text.
    EXPECT_EQ(decodeFromDB(b.field("B8"), fieldB8.lngID).toString(), "");
    EXPECT_EQ(decodeFromDB(b.field("B7"), fieldB7.lngID).toString(), "Party \"Friday\"");
    // The raw column must not hold the plain subject.
    EXPECT_NE(text(b, fieldB7), "Party \"Friday\"");

    Recordset h = rows(tableH, fieldH2);
    EXPECT_EQ(QStringList({text(h, fieldH1), text(h, fieldH4), text(h, fieldH5), text(h, fieldH3)}),
              QStringList({"12/25/2003", "12/25/2003", stamp, "Christmas"}));

    Recordset w = rows(tableW, fieldW2);
    // W1 takes the third argument and W5 the second.
    EXPECT_EQ(QStringList({text(w, fieldW1), text(w, fieldW5), text(w, fieldW9)}),
              QStringList({"12/22/2003", "12/31/2003", stamp}));
    EXPECT_EQ(QList<qint32>({number(w, fieldW7), number(w, fieldW10), number(w, fieldW4), number(w, fieldW8)}),
              QList<qint32>({2, 2, 1, 0}));
    // W6 is left null rather than stored as an empty text.
    EXPECT_TRUE(w.field("W6").isNull());
    EXPECT_EQ(decodeFromDB(w.field("W3"), fieldW3.lngID).toString(), "Away");
}

TEST_F(PostingTest, PostsHolidaysAndSchedulesWithoutADayOrAUserStoreNothing) {
    // An unreadable day, an empty day, unknown user 9 and an unreadable date each return false
    // without storing a row or showing a box.
    EXPECT_FALSE(postBulletin("someday", "12/31/2003", 1, "Subject", ""));
    EXPECT_FALSE(addHoliday("12/25/2003", "", "Christmas"));
    EXPECT_FALSE(addVacationSchedule(9, "12/31/2003", "12/22/2003", 0, "", 0));
    EXPECT_FALSE(addVacationSchedule(2, "12/31/2003", "later", 0, "", 0));
    EXPECT_EQ(rows(tableB, fieldB1).recordCount() + rows(tableH, fieldH2).recordCount() +
                  rows(tableW, fieldW2).recordCount(),
              0);
    EXPECT_TRUE(boxes.texts().isEmpty());
}

TEST_F(PostingTest, TheAnnouncementCarriesTheStoredDateAndTime) {
    if (!onlyLoopbackNetwork())
        GTEST_SKIP() << "broadcasts are sent only inside the isolated test network";
    // Announcements go to this port, the one the listener below binds.
    gobjDBAdmin.lngUDPPort = kPort + 20;
    UdpSendReceive socket;
    attachNotificationSocket(&socket);
    resetWinsockUDPSendReceive();
    UdpSendReceive listener;
    ASSERT_TRUE(listener.bind(kPort + 20));
    QSignalSpy heard(&listener, &UdpSendReceive::dataArrival);
    // Fields 3 to 9 of the next datagram heard.
    auto nextDatagram = [&] {
        // An empty list on timeout or on a datagram that does not unpack makes the comparison fail
        // rather than crash; the first two fields are dropped.
        if (!waitUntil([&] { return !heard.isEmpty(); }))
            return QStringList();
        const auto text = unpackNotification(heard.takeFirst().first().toByteArray());
        return text ? text->split(gstrFieldSeparator).mid(2) : QStringList();
    };

    EXPECT_EQ(sendNote("2*3", "Budget", "Figures"), (PostOutcome{PostResult::StoredAndAnnounced, 2}));
    Recordset n = rows(tableN, fieldN3);
    // The note announcement carries the recipient list, the stored date and time read back from
    // the row, and the subject and message in plain text.
    EXPECT_EQ(nextDatagram(),
              QStringList({"2*3", "2", text(n, fieldN1), text(n, fieldN7), "DB-ONE", "Budget", "Figures"}));

    clock.advanceSeconds(60);
    EXPECT_EQ(sendPhoneMessage(aCall()), (PostOutcome{PostResult::StoredAndAnnounced, 1}));
    Recordset p = rows(tableP, fieldP16);
    // The phone announcement carries the called-at date and time from P2 and P1, not the stored
    // stamp, and no subject or message.
    EXPECT_EQ(nextDatagram(), QStringList({"3", "3", text(p, fieldP2), text(p, fieldP1), "DB-ONE", "", ""}));

    clock.advanceSeconds(60);
    EXPECT_EQ(sendVacationRequest(4, "12/22/2003", "12/31/2003", "Please", 0, ""),
              (PostOutcome{PostResult::StoredAndAnnounced, 1}));
    Recordset v = rows(tableV, fieldV3);
    EXPECT_EQ(nextDatagram(), QStringList({"4", "4", text(v, fieldV1), text(v, fieldV9), "DB-ONE", "", ""}));
    // Two advances of 60 seconds move the stamp from 09:05:33 to 09:07:33 AM.
    EXPECT_EQ(text(v, fieldV9), "09:07:33 AM");

    // Detaching the socket leaves later tests with no socket, so their posts are stored but not
    // announced.
    attachNotificationSocket(nullptr);
}

} // namespace
