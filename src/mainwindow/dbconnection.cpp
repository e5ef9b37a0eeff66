/*
 * Opens and closes the shared connection and the global recordsets that use it, zeroing the
 * statistics and the refresh count both when connecting and when disconnecting.
 */
#include "mainwindow/dbconnection.h"

#include "db/globalrecordsets.h"
#include "mainwindow/statistics.h"

namespace {

void zeroCounters() {
    resetStatistics();
    glngRefreshCount = 0;
}

// Closes the recordset when open and opens it again with the statement on the shared connection.
void reopen(Recordset& rs, const QString& strSQL) {
    // Closing first lets a recordset that is already open take the new statement.
    if (rs.state() != Recordset::adStateClosed)
        rs.close();
    rs.open(gcnDatabase, strSQL);
}

} // namespace

bool connectSharedDatabase(const QString& strDbLocation) {
    try {
        gcnDatabase.open(strDbLocation);
    } catch (const std::exception&) {
        return false;
    }
    zeroCounters();
    setGlobalRecordsets();
    // A connection that opened but is already closed still returns true, with the recordsets
    // reset.
    if (gcnDatabase.state() == Connection::adStateClosed)
        resetGlobalRecordsets();
    return true;
}

void disconnectSharedDatabase() {
    if (gcnDatabase.state() != Connection::adStateClosed)
        gcnDatabase.close();
    resetGlobalRecordsets();
    zeroCounters();
}

void setGlobalRecordsets() {
    const QString selectAll = QStringLiteral("SELECT * FROM ");
    // Each row of E is joined through M to the G row it belongs to, with that row's G2 in front. A
    // user listed in M under two groups gives two rows.
    const QString strUsersByGroup = QStringLiteral("SELECT N.") + "G2" + " , E.* " + "FROM " + "E" + " E, " + "G" +
                                    " N, " + "M" + " M " + "WHERE (" + "E." + "E3" + " = M." + "M1" + ") AND (" + "M." +
                                    "M2" + " = N." + "G1" + ")";
    try {
        reopen(grsAdmin, selectAll + "A");
        reopen(grsUsersByGroup, strUsersByGroup);
        reopen(grsGroupNames, selectAll + "G");
        reopen(grsVacationSchedules, selectAll + "W");
        reopen(grsHolidays, selectAll + "H");
        reopen(grsBulletinBoard, selectAll + "B");
    } catch (const std::exception&) {
    }
}
