/*
 * Brings users' in/out status in line with their vacation schedule. latestEntry picks a user's
 * current or ended entry from a filtered clone of grsVacationSchedules. applyUser hands that entry
 * to applyBegin or applyEnd, which run the status actions and record progress in W8 through
 * markEntry. A W2, W8 or E3 value that is not a whole number throws, and trapped turns that into
 * -1 or false.
 */
#include "mainwindow/vacationautoupdate.h"

#include "db/counts.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/runners.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "session/classDBAdmin.h"
#include "session/runstate.h"
#include "status/statusactions.h"
#include "util/debuglog.h"
#include "util/statusnames.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <stdexcept>

namespace {

enum class Span { Current, Ended };

constexpr qint32 kNotApplied = 0;
constexpr qint32 kBeginApplied = 1;
constexpr qint32 kEndApplied = 2;

QString textColumn(const Recordset& rs, const classTableFields& field) {
    return decodeField(rs, field).toString();
}

qint32 numberColumn(const Recordset& rs, const classTableFields& field) {
    const std::optional<qint32> number = decodeField(rs, field).toInt32();
    if (!number)
        throw std::runtime_error("no whole number in " + field.strName.toStdString());
    return *number;
}

qint32 latestEntry(qint32 lngUserID, Span span) {
    Recordset clone = grsVacationSchedules.clone();
    clone.setFilter(filterNumber(fieldW7, lngUserID));
    const QString today = datetext::date(::today());
    // isDateOutsideRange gives 0 for an entry covering today and 1 for one that ended before it;
    // entries with any other result are skipped.
    const qint32 wanted = span == Span::Current ? 0 : 1;
    QDate latestEnd(1900, 1, 1);
    qint32 result = -1;
    for (; !clone.eof(); clone.moveNext()) {
        const QString end = textColumn(clone, fieldW5);
        if (isDateOutsideRange(today, textColumn(clone, fieldW1), end) != wanted)
            continue;
        const QDate endDay = datetext::parse(end)->date();
        // The search starts from 1 January 1900 and accepts ties with >= 0, so an equal end day
        // replaces the earlier pick and the last such row in recordset order wins.
        if (latestEnd.daysTo(endDay) >= 0) {
            result = numberColumn(clone, fieldW2);
            latestEnd = endDay;
        }
    }
    return result;
}

// The first working day after the entry's end, as "mm/dd/yyyy".
QString dayAfter(const QString& end) {
    const auto next = datetext::parse(getNextWorkingDay(end, gobjDBAdmin.strNonWorkdays));
    return next ? datetext::date(next->date()) : QString();
}

bool markEntry(qint32 entry, qint32 state) {
    return executeSQL(QStringLiteral("UPDATE ") + tableW.strName + QStringLiteral(" SET ") + fieldW8.strName +
                      QStringLiteral(" = ") + sqlNumber(fieldW8, state) + QStringLiteral(" WHERE ") + fieldW2.strName +
                      QStringLiteral(" = ") + sqlNumber(fieldW2, entry));
}

bool applyBegin(qint32 user, qint32 entry, Recordset& schedules) {
    schedules.setFilter(filterNumber(fieldW2, entry));
    // An entry marked 1 or 2 is left alone and counts as success.
    if (numberColumn(schedules, fieldW8) != kNotApplied)
        return true;
    actionVACAByID(user, dayAfter(textColumn(schedules, fieldW5)));
    // W4 counts as set when it decodes to a nonzero number; a missing or non-numeric value counts
    // as unset.
    if (decodeField(schedules, fieldW4).toDouble().value_or(0) != 0)
        actionUpdateMemoByID(user, textColumn(schedules, fieldW3));
    return markEntry(entry, kBeginApplied);
}

bool applyEnd(qint32 user, qint32 entry, Recordset& schedules) {
    schedules.setFilter(filterNumber(fieldW2, entry));
    const qint32 state = numberColumn(schedules, fieldW8);
    // Only an entry marked 0 or 1 is ended, so an entry whose begin was never applied is ended all
    // the same.
    if (state != kNotApplied && state != kBeginApplied)
        return true;
    // The status changes only for a user still on vacation, so a user who came back early keeps
    // whatever status they set; the entry is marked 2 either way.
    if (getUserStatusByID(user) == getStatusName(siVacation)) {
        const QString backAt = dayAfter(textColumn(schedules, fieldW5));
        actionOutByID(user);
        actionBackAtByID(user, backAt);
        actionClearMemoByID(user);
    }
    return markEntry(entry, kEndApplied);
}

bool applyUser(qint32 user, Recordset& schedules) {
    // A current entry wins; the ended one counts only when no entry covers today.
    if (const qint32 current = getCurrentVacationScheduleID(user); current >= 1)
        return applyBegin(user, current, schedules);
    if (const qint32 ended = getEndedVacationScheduleID(user); ended >= 1)
        return applyEnd(user, ended, schedules);
    return true;
}

QString nameSortColumn() {
    return gstrNameSortField.isEmpty() ? fieldE9.strName : gstrNameSortField;
}

} // namespace

qint32 getCurrentVacationScheduleID(qint32 lngUserID) {
    return trapped("getCurrentVacationScheduleID", -1, [&] { return latestEntry(lngUserID, Span::Current); });
}

qint32 getEndedVacationScheduleID(qint32 lngUserID) {
    return trapped("getEndedVacationScheduleID", -1, [&] { return latestEntry(lngUserID, Span::Ended); });
}

bool checkAutoUpdateVacation() {
    return trapped("checkAutoUpdateVacation", false, [] {
        Recordset users = grsUsersByGroup.clone();
        Recordset schedules = grsVacationSchedules.clone();
        // Users are taken from the "All" group in name order. The first failed marking returns
        // false, and the users after it are not processed.
        users.setFilter(filterText(fieldG2, QStringLiteral("All")));
        users.setSort(nameSortColumn() + QStringLiteral(" ASC"));
        writeDebugLog(QStringLiteral("AutoUpdate vacation check"));
        for (; !users.eof(); users.moveNext())
            if (!applyUser(numberColumn(users, fieldE3), schedules))
                return false;
        return true;
    });
}
