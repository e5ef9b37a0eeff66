/*
 * Sets up a shared database for the note and phone window tests. SetUp adds four users, two of
 * them with the same name, and three groups. It switches on notes and phone messages with phone
 * format 1, requeries, logs in Ann, and zeroes the window counters and recorded boxes. TearDown
 * closes every form and destroys it before the connection goes. The helpers count rows, make
 * inserts fail through a trigger written into the database file, store a note, and read back the
 * newest row's column decoded through the field dictionary.
 */
#include "notewindowsfixture.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/gobjFieldsByID.h"
#include "messages/widgets/frmReceivedNote.h"
#include "messages/widgets/frmReceivedPhone.h"
#include "posting/postnotes.h"
#include "session/classDBAdmin.h"
#include "session/runstate.h"

#include <QApplication>
#include <sqlite3.h>

namespace {

// Falls back to -1 when the cell holds no number.
qint32 newestID(const QString& table, const QString& key) {
    return gcnDatabase.query("SELECT MAX(" + key + ") FROM " + table)->value(0, 0).toInt32().value_or(-1);
}

// Takes the group's id as the highest G1 after the insert, so no other group may be added between
// addGroup and the lookup.
qint32 groupOf(const QString& name, qint32 owner, const QList<qint32>& members) {
    EXPECT_TRUE(addGroup(name, owner));
    const qint32 id = newestID("G", "G1");
    for (qint32 member : members)
        EXPECT_TRUE(addGroupMember(member, id));
    return id;
}

} // namespace

void NoteWindowsFixture::SetUp() {
    ConnectedDatabase::SetUp();
    gstrNameSortField = "E6";
    ann = addUser("Ann", "Lee");
    bob = addUser("Bob", "Ray");
    cy = addUser("Cy", "Fox");
    // A second user with Bob's exact name, so tests can tell the recipients apart only by id.
    bob2 = addUser("Bob", "Ray");
    // Owner 0 makes the global "Sales"; the next line adds a second group of the same name owned
    // by Cy.
    sales = groupOf("Sales", 0, {bob, cy});
    cysSales = groupOf("Sales", cy, {bob2});
    annsTeam = groupOf("Team", ann, {cy});
    gobjDBAdmin.mbEnableNotes = true;
    gobjDBAdmin.mbEnablePhoneMessages = true;
    gobjDBAdmin.intPhoneFormat = 1;
    // Requeries after the rows and switches are in place, so the global recordsets see them before
    // Ann logs in.
    requery();
    logIn(ann, "Ann Lee");
    // These counters are globals that outlive a single test in the same process, so they are
    // zeroed for each test.
    glngNoteWindowCount = 0;
    glngPhoneWindowCount = 0;
    boxes.clear();
}

void NoteWindowsFixture::TearDown() {
    forms::closeAll();
    // Runs the deletions that closing posted while the connection still exists.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ConnectedDatabase::TearDown();
}

// Compares the exact class name, so a subclass of the named class is not counted.
int NoteWindowsFixture::loadedCount(const char* className) {
    int n = 0;
    for (QObject* object : forms::loadedObjects())
        if (object->metaObject()->className() == QByteArray(className))
            ++n;
    return n;
}

qint32 NoteWindowsFixture::count(const QString& table) const {
    return cell("SELECT COUNT(*) FROM " + table).toInt();
}

namespace {

// Uses a connection of its own on the file, so the statement lands in the database itself and not
// only in the program's connection. An ASSERT failure returns from this helper only.
void runOnFile(const QString& path, const QString& statement) {
    sqlite3* handle = nullptr;
    ASSERT_EQ(sqlite3_open(path.toUtf8().constData(), &handle), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(handle, statement.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(handle);
}

} // namespace

// The trigger is named refuse_<table> and aborts each insert. allowInserts drops it by that name,
// so the two calls pair one to one per table.
void NoteWindowsFixture::refuseInserts(const QString& table) const {
    runOnFile(db.path, "CREATE TRIGGER refuse_" + table + " BEFORE INSERT ON " + table +
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END");
}

void NoteWindowsFixture::allowInserts(const QString& table) const {
    runOnFile(db.path, "DROP TRIGGER refuse_" + table);
}

// Stores the note with a fixed time and date, then requeries so the windows see it. Its id is the
// highest N3.
qint32 NoteWindowsFixture::storeNote(qint32 from, qint32 to, const QString& subject, const QString& message,
                                     qint32 read) {
    EXPECT_TRUE(insertNote(from, to, subject, message, "09:05:31 AM", "03/04/2024", read));
    requery();
    return newestID("N", "N3");
}

QString NoteWindowsFixture::newest(const QString& table, const QString& column) const {
    // Only "N" is told apart; any other table name is read with the P columns.
    const QString key = table == "N" ? "N3" : "P16";
    const QString recipient = table == "N" ? "N8" : "P13";
    const auto rows =
        gcnDatabase.query("SELECT " + column + ", " + recipient + " FROM " + table + " ORDER BY " + key + " DESC");
    if (rows->rowCount == 0)
        return "<no row>";
    const classTableFields* field = nullptr;
    // Scans the dictionary slots from 1 and stops at the first field whose name equals the column.
    for (qint32 n = 1; n <= FieldRegistry::kSlots && !field; ++n)
        if (const classTableFields* f = gobjFieldsByID.find(n); f && f->strName == column)
            field = f;
    // Passes the row's recipient as the code, so an enciphered column decodes under that
    // recipient. The code is 0 when the cell is no number.
    const qint32 code = rows->value(0, 1).toInt32().value_or(0);
    return decodeFromDB(rows->value(0, 0), field->lngID, std::nullopt, std::nullopt, code).toString();
}
