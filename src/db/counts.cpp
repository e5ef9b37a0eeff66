/*
 * Counts the note, phone-message and vacation-request rows with a Count query on the database, and
 * the schedule, holiday and bulletin rows through their shared recordsets. It also finds the next
 * working day by stepping forward from the given date past stored holidays and, with gray weekends
 * on, the listed non-workdays.
 */
#include "db/counts.h"

#include "db/formtests.h"
#include "db/globalrecordsets.h"
#include "db/lookup.h"
#include "db/runners.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "util/trap.h"

namespace {

qint32 countTable(const TableDescriptor& table, const classTableFields& identity) {
    return trapped("countTable", -1, [&]() -> qint32 {
        const Recordset result = querySQL(QStringLiteral("SELECT Count(") + identity.strName +
                                          QStringLiteral(") AS TotalCount FROM ") + table.strName);
        if (result.eof())
            return -1;
        return result.field(QStringLiteral("TotalCount")).toInt32().value_or(-1);
    });
}

qint32 countAll(const Recordset& shared) {
    // An empty filter lets every row of the shared recordset pass.
    return lookup::count(shared, [] { return QString(); });
}

// Sunday = 1 to Saturday = 7.
QChar weekdayDigit(const QDate& day) {
    // dayOfWeek gives Monday 1 to Sunday 7; mod 7 turns Sunday into 0, so adding 1 gives Sunday
    // '1', Monday '2' and Saturday '7'.
    return QChar(u'0' + day.dayOfWeek() % 7 + 1);
}

} // namespace

qint32 countNotes() {
    return countTable(tableN, fieldN3);
}

qint32 countPhoneMessages() {
    return countTable(tableP, fieldP16);
}

qint32 countVacationRequests() {
    return countTable(tableV, fieldV3);
}

qint32 countVacationSchedules() {
    return countAll(grsVacationSchedules);
}

qint32 countHolidays() {
    return countAll(grsHolidays);
}

qint32 countBulletinPosts() {
    return countAll(grsBulletinBoard);
}

QString getNextWorkingDay(const QString& strDate, const QString& strNonWorkdays) {
    const auto given = datetext::parse(strDate);
    if (!given)
        return QString();
    const QDateTime dayAfter = given->addDays(1);
    const auto isNonWorkday = [&](const QDateTime& day) {
        return gobjDBAdmin.mbGrayWeekends && strNonWorkdays.contains(weekdayDigit(day.date()));
    };
    const auto holiday = [](const QDateTime& day) { return isHoliday(datetext::date(day.date())); };

    QDateTime candidate = dayAfter;
    bool onHoliday = holiday(candidate);
    // Counts the non-holiday days met, the day after included. With gray weekends on, no holidays
    // and the list "1234567", seven steps bring it to 8 and the next pass gives up.
    qint32 nonHolidays = 1;
    qint32 steps = 0;
    while (isNonWorkday(candidate) || onHoliday) {
        if (nonHolidays > 7 || steps > 1000)
            return datetext::generalDate(dayAfter);
        candidate = candidate.addDays(1);
        onHoliday = holiday(candidate);
        if (!onHoliday)
            ++nonHolidays;
        ++steps;
    }
    return datetext::generalDate(candidate);
}
