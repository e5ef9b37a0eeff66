/*
 * Helpers for jobs that delete aged rows. isJobDue decides from the stored last-run text and the
 * frequency whether a job should run. deleteAgedRecords picks the matching table from a list and
 * walks a clone of its shared recordset, deleting qualifying rows. lastRunStamp gives the text to
 * store as the new last run.
 */
#include "mainwindow/housekeeping.h"

#include "db/valuecoding.h"
#include "platform/clock.h"
#include "platform/cp1252.h"
#include "platform/datetext.h"
#include "util/debuglog.h"
#include "util/timeunits.h"

bool isJobDue(const QString& job, const QString& lastRun, qint32 frequencyDays) {
    const qint32 elapsed = getElapsedTime(lastRun, tfDays);
    writeDebugLog(job + QStringLiteral(" check, last occured on/at: ") + lastRun + QStringLiteral(" (") +
                  QString::number(elapsed) + QStringLiteral(") - Do every ") + QString::number(frequencyDays) +
                  QStringLiteral(" days."));
    // A last run that is no date would otherwise count 0 days for ever.
    return !datetext::isDate(trimBlanks(lastRun)) || elapsed >= frequencyDays;
}

namespace {

bool deleteAgedRows(const AgedTable& t, qint32 age) {
    Recordset clone = t.shared.clone();
    for (; !clone.eof(); clone.moveNext()) {
        // Rows at or under age days are kept: with age 30, a row 30 days back stays and one 31
        // days back is deleted.
        if (getElapsedTime(decodeField(clone, t.date).toString(), tfDays) <= age)
            continue;
        // Only when the table has a read flag: a row whose flag is anything but exactly 1 is kept.
        if (t.readFlag && decodeField(clone, *t.readFlag).toDouble() != 1.0)
            continue;
        // A row whose id does not decode to an integer is passed over, not counted as a failure.
        const std::optional<qint32> id = decodeField(clone, t.id).toInt32();
        if (id && !t.deleteRow(*id))
            return false;
    }
    return true;
}

} // namespace

bool deleteAgedRecords(const QString& job, std::span<const AgedTable> tables, qint32 lngTable, qint32 age) {
    for (const AgedTable& t : tables) {
        // A number of 0 or below matches no table, even one whose descriptor carries it.
        if (t.table.lngID != lngTable || lngTable <= 0)
            continue;
        writeDebugLog(job + QStringLiteral(": ") + QLatin1String(t.title) + QStringLiteral(" older than ") +
                      QString::number(age) + QStringLiteral(" days"));
        // The first matching table ends the search, so only one table is handled per call.
        return deleteAgedRows(t, age);
    }
    return false;
}

QString lastRunStamp() {
    return datetext::dateTime(now());
}
