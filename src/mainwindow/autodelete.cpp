/*
 * Deletes the current user's aged read notes and phone messages and records the run in the user's
 * row. kTables gives deleteAgedRecords each table with its read-flag field as the extra last
 * member. checkAutoDelete picks the age, calls autoDeleteMessages for N and then P, stores the
 * stamp through storeLastRun and recounts.
 */
#include "mainwindow/autodelete.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "mainwindow/housekeeping.h"
#include "mainwindow/messagecounts.h"
#include "session/classMyPreferences.h"
#include "util/timeunits.h"
#include "util/trap.h"

namespace {

const AgedTable kTables[] = {
    {tableN, "Notes", grsNotes, fieldN1, fieldN3, deleteNote, &fieldN5},
    {tableP, "Phone Msgs.", grsPhoneMessages, fieldP21, fieldP16, deletePhoneMessage, &fieldP20},
};

bool storeLastRun() {
    classMyPreferences& p = gobjMyPreferences;
    p.strAutoDeleteLastOccured = lastRunStamp();
    return executeSQL(QStringLiteral("UPDATE ") + tableE.strName + QStringLiteral(" SET ") + fieldE24.strName +
                      QStringLiteral(" = ") + sqlText(fieldE24, p.strAutoDeleteLastOccured) +
                      QStringLiteral(" WHERE ") + fieldE3.strName + QStringLiteral(" = ") +
                      sqlNumber(fieldE3, p.lngUserID));
}

} // namespace

bool autoDeleteMessages(qint32 lngTable, qint32 age) {
    return trapped("autoDeleteMessages", false,
                   [&] { return deleteAgedRecords(QStringLiteral("AutoDelete"), kTables, lngTable, age); });
}

bool checkAutoDelete(const QString& strDate) {
    return trapped("checkAutoDelete", false, [&] {
        const classMyPreferences& p = gobjMyPreferences;
        // The age from strDate is computed first. When strDate is empty, it is replaced by the
        // user's AutoDelete number and factor converted to days.
        qint32 age = getElapsedTime(strDate, tfDays);
        if (strDate.isEmpty()) {
            if (!isJobDue(QStringLiteral("AutoDelete"), p.strAutoDeleteLastOccured,
                          toDays(p.lngAutoDeleteFrequencyNumber, p.intAutoDeleteFrequencyFactor)))
                return false;
            age = toDays(p.lngAutoDeleteNumber, p.intAutoDeleteFactor);
        }
        // The checks short-circuit in order: a failure on N skips P, and a failure on either skips
        // the stamp. The message counts are updated only after all three succeed.
        if (!autoDeleteMessages(tableN.lngID, age) || !autoDeleteMessages(tableP.lngID, age) || !storeLastRun())
            return false;
        updateMessageCount();
        return true;
    });
}
