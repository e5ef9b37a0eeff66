/*
 * Deletes aged rows from the bulletin board, vacation schedules and holidays, and records when the
 * run took place. kTables lists the three tables for deleteAgedRecords, which autoClearRecords
 * calls with a table number. checkAutoClear decides whether the run is due, walks kTables and
 * stores the stamp through storeLastRun.
 */
#include "mainwindow/autoclear.h"

#include "db/globalrecordsets.h"
#include "db/modBrevantixDBUtilities.h"
#include "db/runners.h"
#include "db/settingsrow.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "mainwindow/housekeeping.h"
#include "session/classDBAdmin.h"
#include "util/timeunits.h"
#include "util/trap.h"

namespace {

const AgedTable kTables[] = {
    {tableB, "BBS Posts", grsBulletinBoard, fieldB6, fieldB1, deleteBulletinPost},
    {tableW, "Vaca. Sched.", grsVacationSchedules, fieldW5, fieldW2, deleteVacationSchedule},
    {tableH, "Holiday Sched.", grsHolidays, fieldH4, fieldH2, deleteAgedHoliday},
};

bool storeLastRun() {
    classDBAdmin& a = gobjDBAdmin;
    a.strAutoClearLastOccured = lastRunStamp();
    return executeSQL(buildSettingsRowUpdate({sqlAssignment(fieldA54, sqlText(fieldA54, a.strAutoClearLastOccured))}));
}

} // namespace

bool autoClearRecords(qint32 lngTable, qint32 age) {
    return trapped("autoClearRecords", false,
                   [&] { return deleteAgedRecords(QStringLiteral("AutoClear"), kTables, lngTable, age); });
}

bool checkAutoClear(const QString& strForce) {
    return trapped("checkAutoClear", false, [&] {
        const classDBAdmin& a = gobjDBAdmin;
        // A non-empty strForce skips isJobDue; the age is still taken from the settings.
        if (strForce.isEmpty() && !isJobDue(QStringLiteral("AutoClear"), a.strAutoClearLastOccured,
                                            toDays(a.lngAutoClearFrequencyNumber, a.intAutoClearFrequencyFactor)))
            return false;
        const qint32 age = toDays(a.lngAutoClearNumber, a.intAutoClearFactor);
        // The first table that fails ends the run before storeLastRun, so the last-run stamp is
        // left as it was.
        for (const AgedTable& t : kTables)
            if (!autoClearRecords(t.table.lngID, age))
                return false;
        return storeLastRun();
    });
}
