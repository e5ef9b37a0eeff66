#pragma once

#include "platform/boxes.h"
#include "platform/clock.h"
#include "support/sqlitefixture.h"

#include <QString>
#include <QStringList>
#include <gtest/gtest.h>

// A real shared file with the tables behind the shared recordsets, connected as the shared database; rows
// go in through the record procedures, and every statement run is captured from the debug trace.
class SharedDatabaseTest : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A user through addEmployee, made a member of "All" unless asked not to; the new id.
    qint32 addUser(const QString& first, const QString& last, bool inAll = true);
    // A group through addGroup; the new id.
    qint32 addGroupOwnedBy(const QString& name, qint32 owner);
    // A note to a user, its message enciphered under the recipient's id; the new id.
    qint32 addNote(qint32 to, const QString& message);
    qint32 addHoliday(const QString& name, const QString& from, const QString& to);
    // Sets one column of a user's row, the value coded for it.
    void setUserColumn(qint32 id, const QString& column, const QString& value);

    // Reopens the shared recordsets, the message ones for the current user.
    void requery();
    // The largest id of a table's identity column.
    qint32 lastID(const QString& table, const QString& column);

    // The statements traced since the last call.
    QStringList takeStatements();

    static constexpr qint32 kAll = 1; // the seeded group "All"
    TempDatabase db;
    BoxRecorder boxes;
    FixedClock clock{QDateTime(QDate(2004, 3, 4), QTime(9, 5, 31))};
    QStringList traced;
};
