/*
 * Reads and writes one row of the vacation schedule through the shared grsVacationSchedules
 * recordset and built SQL. findScheduleEntry reads the recordset again and copies the filtered row
 * into a ScheduleEntry. buildVacationUpdateSQL turns the set members of a ScheduleChanges into an
 * UPDATE. updateScheduleEntry runs that UPDATE only for a full administrator and only when it
 * holds assignments. Each database step runs inside trapped, so a failure comes back as an empty
 * optional or empty text.
 */
#include "vacation/scheduleentry.h"

#include "db/adminlevel.h"
#include "db/globalrecordsets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/updatesql.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "util/trap.h"

namespace {

QString assignment(const classTableFields& field, const QString& value) {
    return field.strName + QStringLiteral(" = ") + value;
}

} // namespace

std::optional<ScheduleEntry> findScheduleEntry(qint32 lngVSID) {
    return trapped("findScheduleEntry", std::optional<ScheduleEntry>(), [lngVSID] {
        grsVacationSchedules.requery();
        Recordset rs = grsVacationSchedules.clone();
        rs.setFilter(filterNumber(fieldW2, lngVSID));
        if (rs.eof())
            return std::optional<ScheduleEntry>();
        ScheduleEntry e;
        // An id, user or approver that does not decode as a number becomes -1, the struct's own
        // default.
        e.lngID = decodeField(rs, fieldW2).toInt32().value_or(-1);
        e.lngUserID = decodeField(rs, fieldW7).toInt32().value_or(-1);
        e.lngApproverID = decodeField(rs, fieldW10).toInt32().value_or(-1);
        e.strDateFrom = decodeField(rs, fieldW1).toString();
        e.strDateTo = decodeField(rs, fieldW5).toString();
        // Any non-zero stored flag reads as 1 and a missing one as 0, so a stored 5 becomes 1.
        e.intSetMemo = decodeField(rs, fieldW4).toInt32().value_or(0) != 0 ? 1 : 0;
        e.strMemo = decodeField(rs, fieldW3).toString();
        return std::optional<ScheduleEntry>(e);
    });
}

QString buildVacationUpdateSQL(qint32 lngVSID, const ScheduleChanges& changes) {
    return trapped("buildVacationUpdateSQL", QString(), [&] {
        // The statement grows by successive buildUpdateSQL calls: the table name, then the W2 =
        // lngVSID pair, then each assignment in list order.
        QString sql = buildUpdateSQL(0, QString(), tableW.strName);
        sql = buildUpdateSQL(2, sql, assignment(fieldW2, sqlNumber(fieldW2, lngVSID)));
        QStringList assignments;
        if (changes.dateTo)
            assignments << assignment(fieldW5, sqlText(fieldW5, datetext::date(*changes.dateTo)));
        if (changes.dateFrom)
            assignments << assignment(fieldW1, sqlText(fieldW1, datetext::date(*changes.dateFrom)));
        if (changes.setMemo)
            assignments << assignment(fieldW4, sqlNumber(fieldW4, *changes.setMemo));
        if (changes.memo)
            assignments << assignment(fieldW3, sqlText(fieldW3, *changes.memo));
        // W8 = 0 is added only beside a real change, so empty changes leave the list empty and
        // updateScheduleEntry runs nothing.
        if (!assignments.isEmpty())
            assignments << assignment(fieldW8, sqlNumber(fieldW8, 0));
        for (const QString& set : assignments)
            sql = buildUpdateSQL(1, sql, set);
        return sql;
    });
}

bool updateScheduleEntry(qint32 lngVSID, const ScheduleChanges& changes) {
    if (!isFullAdministrator())
        return false;
    const QString sql = buildVacationUpdateSQL(lngVSID, changes);
    // Empty text is the value trapped gives back when building failed.
    if (sql.isEmpty())
        return false;
    return countUpdateAssignments(sql) <= 0 || executeSQL(sql);
}

QDate storedDay(const QString& strDate) {
    const auto day = datetext::parse(strDate);
    return day && day->date().isValid() ? day->date() : today();
}
