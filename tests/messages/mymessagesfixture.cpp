/*
 * Tests start from a new database holding three users, with Ann logged in and a fixed set of
 * message preferences. The add helpers insert one row of a note, phone message, request or post.
 * Each then returns the new row's key, read back as the largest key in that table. Shared
 * recordsets are not re-read here, so a test calls refresh() after adding rows when it needs them.
 */
#include "mymessagesfixture.h"

#include "db/globalrecordsets.h"
#include "dictionary/fields.h"
#include "posting/insertstatement.h"
#include "posting/postnotes.h"
#include "session/classMyPreferences.h"

namespace {

// Takes the highest key as the newest row's id, so it relies on keys growing with each insert;
// falls back to -1 when no integer comes back.
qint32 lastKeyOf(const QString& table, const QString& key) {
    return gcnDatabase.query("SELECT MAX(" + key + ") FROM " + table)->value(0, 0).toInt32().value_or(-1);
}

} // namespace

void MyMessagesTest::SetUp() {
    ConnectedDatabase::SetUp();
    // Adding the users in this order fixes their ids relative to one another.
    ann = addUser("Ann", "Lee");
    bob = addUser("Bob", "Ray");
    cy = addUser("Cy", "Fox");
    logIn(ann, "Lee, Ann");
    // Message preferences are set the same way for every test, so screen and auto-delete results
    // don't depend on stored preferences.
    gobjMyPreferences.mbColorCodeMessage = true;
    gobjMyPreferences.intMaxMessagesPerScreen = 25;
    gobjMyPreferences.mbAutoDelete = true;
    gobjMyPreferences.lngAutoDeleteNumber = 2;
    gobjMyPreferences.intAutoDeleteFactor = 5;
}

qint32 MyMessagesTest::addNote(qint32 from, qint32 to, const QString& subject, const QString& date, const QString& time,
                               qint32 read, const QString& message) {
    // insertNote takes the time before the date, so the arguments are reordered to match.
    EXPECT_TRUE(insertNote(from, to, subject, message, time, date, read));
    return lastKeyOf("N", "N3");
}

qint32 MyMessagesTest::addPhone(qint32 to, qint32 taker, const QString& caller, const QString& date,
                                const QString& time, qint32 read) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableP)
            .number(fieldP13, to)
            .text(fieldP14, caller, to)
            .number(fieldP23, taker)
            .text(fieldP1, time)
            .text(fieldP2, date)
            .text(fieldP21, "01/01/2000")
            .text(fieldP22, "01:01:01 AM")
            .number(fieldP20, read);
    }));
    return lastKeyOf("P", "P16");
}

qint32 MyMessagesTest::addRequest(qint32 from, qint32 to, const QString& date, const QString& time, qint32 read) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableV)
            .number(fieldV2, from)
            .number(fieldV11, to)
            .text(fieldV1, date)
            .text(fieldV9, time)
            .number(fieldV6, read);
    }));
    return lastKeyOf("V", "V3");
}

qint32 MyMessagesTest::addPost(qint32 creator, const QString& created, const QString& subject) {
    EXPECT_TRUE(runInsert([&] {
        return InsertStatement(tableB).number(fieldB2, creator).text(fieldB4, created).text(fieldB8, subject);
    }));
    return lastKeyOf("B", "B1");
}

qint32 MyMessagesTest::rowCount(const QString& table) const {
    // Returns -1 instead of a count when the result can't be read as an integer.
    return gcnDatabase.query("SELECT COUNT(*) FROM " + table)->value(0, 0).toInt32().value_or(-1);
}
