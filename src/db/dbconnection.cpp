/*
 * Opens and closes the shared connection and keeps the shared recordsets in step with it. On
 * connecting they are reopened with fresh statements; on disconnecting, or when the connection
 * turns out closed, they become empty offline shapes. The statistics counters and the refresh
 * count are zeroed on both paths. The current user's message recordsets are opened by their own
 * call.
 */
#include "db/dbconnection.h"

#include "db/globalrecordsets.h"
#include "db/recipientindexes.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "session/classMyPreferences.h"
#include "session/statistics.h"
#include "util/trap.h"

namespace {

void zeroCounters() {
    resetStatistics();
    glngRefreshCount = 0;
}

// Closes the recordset when open and opens it again with the statement on the shared connection.
void reopen(Recordset& rs, const QString& strSQL) {
    if (rs.state() != Recordset::adStateClosed)
        rs.close();
    rs.open(gcnDatabase, strSQL);
}

} // namespace

bool connectSharedDatabase(const QString& strDbLocation) {
    const bool opened = trapped("connectSharedDatabase", false, [&] {
        gcnDatabase.open(strDbLocation);
        return true;
    });
    if (!opened)
        return false;
    createMissingRecipientIndexes(gcnDatabase);
    zeroCounters();
    setGlobalRecordsets();
    // setGlobalRecordsets stops quietly on a failure, so the connection state is checked
    // afterwards; when it is closed, the recordsets get their offline shape instead.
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
    // Joins employees (E) to groups (N) through memberships (M), E3 to M1 and M2 to G1. The
    // columns come out as G2, every E column, then G3, the order resetGlobalRecordsets gives the
    // offline grsUsersByGroup.
    const QString strUsersByGroup = QStringLiteral("SELECT N.") + fieldG2.strName + " , E.* , N." + fieldG3.strName +
                                    " FROM " + tableE.strName + " E, " + tableG.strName + " N, " + tableM.strName +
                                    " M " + "WHERE (" + "E." + fieldE3.strName + " = M." + fieldM1.strName + ") AND (" +
                                    "M." + fieldM2.strName + " = N." + fieldG1.strName + ")";
    trapped("setGlobalRecordsets", [&] {
        reopen(grsAdmin, selectAll + tableA.strName);
        reopen(grsUsersByGroup, strUsersByGroup);
        reopen(grsGroupNames, selectAll + tableG.strName);
        reopen(grsVacationSchedules, selectAll + tableW.strName);
        reopen(grsHolidays, selectAll + tableH.strName);
        reopen(grsBulletinBoard, selectAll + tableB.strName);
    });
}

void setGlobalRecordsetsMessages() {
    // The user id is coded as fieldE3 codes it. That text goes unquoted into each statement and is
    // compared with the recipient column of notes, phone messages and vacation requests.
    const QString strUserID =
        encodeForDB(Variant::fromInt32(gobjMyPreferences.lngUserID), fieldE3.lngID).toText().value_or(QString());
    const auto forUser = [&](const TableDescriptor& table, const classTableFields& recipient) {
        return QStringLiteral("SELECT * FROM ") + table.strName + " WHERE " + recipient.strName + " = " + strUserID;
    };
    trapped("setGlobalRecordsetsMessages", [&] {
        reopen(grsNotes, forUser(tableN, fieldN8));
        reopen(grsPhoneMessages, forUser(tableP, fieldP13));
        reopen(grsVacationRequests, forUser(tableV, fieldV11));
    });
}
