/*
 * Computes the vacation calendar's 35-day grid and gathers what it paints. periodStart, dayColumn
 * and monthRuns place days in columns 1 to 35. paint turns the members, vacations and holidays
 * into one DayRow per member, where each cell keeps the highest DayMark laid on it. The loaders
 * read the shared recordsets and the schedule and holiday readers to feed paint.
 */
#include "vacation/calendar.h"

#include "admin/groups.h"
#include "admin/usernames.h"
#include "db/globalrecordsets.h"
#include "db/modBrevantixGets.h"
#include "db/sqlvalues.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "util/trap.h"
#include "vacation/holidays.h"
#include "vacation/schedule.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace calendar {

// Sunday gives 7 % 7 = 0 and stays put; a Wednesday (3) steps back three days to its Sunday.
QDate periodStart(const QDate& day) {
    // Qt counts Monday 1 to Sunday 7.
    return day.addDays(-(day.dayOfWeek() % 7));
}

QDate periodEnd(const QDate& start) {
    return start.addDays(kDayCount - 1);
}

int dayColumn(const QDate& start, const QDate& day) {
    const qint64 offset = start.daysTo(day);
    // Offsets 0 to 34 map to columns 1 to 35: start + 34 gives 35, and start + 35 gives -1.
    return offset >= 0 && offset < kDayCount ? int(offset) + 1 : -1;
}

std::vector<MonthRun> monthRuns(const QDate& start) {
    std::vector<MonthRun> runs;
    for (int column = 1; column <= kDayCount; ++column) {
        const QDate day = start.addDays(column - 1);
        // A new run opens whenever the month changes. From 28 January in a year with a 28-day
        // February, the runs are {1,4,1}, {5,32,2} and {33,35,3}.
        if (runs.empty() || runs.back().month != day.month())
            runs.push_back({column, column, day.month()});
        else
            runs.back().lastColumn = column;
    }
    return runs;
}

bool isNonWorkday(const QString& strNonWorkdays, int weekday) {
    // The weekday becomes its digit character, so weekday 1 looks for '1'; other characters in the
    // setting never match.
    return weekday >= 1 && weekday <= 7 && strNonWorkdays.contains(QChar(u'0' + weekday));
}

namespace {

// The columns a span shares with the period, first and last; nothing when it has none or a day is no date.
std::optional<std::pair<int, int>> overlap(const QDate& start, const CalendarSpan& span) {
    const auto from = readStoredDay(span.strFrom);
    const auto to = readStoredDay(span.strTo);
    if (!from || !to)
        return std::nullopt;
    // Both ends are clamped to the period, so a long span is walked only over its shared days;
    // first > last when it ends before start or begins after the period.
    const QDate first = std::max(*from, start);
    const QDate last = std::min(*to, periodEnd(start));
    if (first > last)
        return std::nullopt;
    return std::pair(dayColumn(start, first), dayColumn(start, last));
}

void mark(DayRow& row, int column, DayMark value) {
    DayMark& cell = row[std::size_t(column - 1)];
    // Taking the max over the enum's order means the kind painted later cannot be lowered by an
    // earlier or repeated mark.
    cell = std::max(cell, value);
}

} // namespace

std::vector<DayRow> paint(const QDate& start, const std::vector<CalendarMember>& members,
                          const std::vector<CalendarSpan>& vacations, const std::vector<CalendarSpan>& holidays,
                          bool bolGrayNonWorkdays, const QString& strNonWorkdays) {
    DayRow empty;
    empty.fill(DayMark::None);
    std::vector<DayRow> rows(members.size(), empty);
    QHash<qint32, std::size_t> rowOf;
    // A user listed twice keeps the later row index, so that user's vacations land only on the
    // later row.
    for (std::size_t row = 0; row < members.size(); ++row)
        rowOf.insert(members[row].lngUserID, row);
    for (const CalendarSpan& vacation : vacations) {
        const auto row = rowOf.constFind(vacation.lngUserID);
        const auto columns = overlap(start, vacation);
        if (row == rowOf.cend() || !columns)
            continue;
        for (int column = columns->first; column <= columns->second; ++column)
            mark(rows[*row], column, DayMark::Vacation);
    }
    for (const CalendarSpan& holiday : holidays)
        if (const auto columns = overlap(start, holiday))
            for (DayRow& row : rows)
                for (int column = columns->first; column <= columns->second; ++column)
                    mark(row, column, DayMark::Holiday);
    if (bolGrayNonWorkdays)
        for (int column = 1; column <= kDayCount; ++column)
            if (isNonWorkday(strNonWorkdays, start.addDays(column - 1).dayOfWeek() % 7 + 1))
                for (DayRow& row : rows)
                    mark(row, column, DayMark::NonWorkday);
    return rows;
}

QList<CalendarGroup> calendarGroups(qint32 lngOwnerID) {
    return trapped("calendarGroups", QList<CalendarGroup>(), [&] {
        QList<CalendarGroup> groups;
        for (Recordset rows = grsGroupNames.clone(); !rows.eof(); rows.moveNext()) {
            const qint32 owner = decodeField(rows, fieldG3).toInt32().value_or(-1);
            // An owner that does not decode becomes -1.
            if (owner == kGlobalGroupOwner || owner == lngOwnerID)
                groups.append(
                    {decodeField(rows, fieldG1).toInt32().value_or(-1), decodeField(rows, fieldG2).toString()});
        }
        return groups;
    });
}

std::vector<CalendarMember> groupMembers(qint32 lngGroupID) {
    return trapped("groupMembers", std::vector<CalendarMember>(), [&] {
        std::vector<CalendarMember> members;
        if (lngGroupID < 0)
            return members;
        const QList<qint32> ids = groupMemberIDs(lngGroupID);
        // A set of the group's ids filters listedUserIDs, so the order comes from that list and
        // not from the group.
        const QSet<qint32> wanted(ids.cbegin(), ids.cend());
        for (qint32 id : listedUserIDs())
            if (wanted.contains(id))
                members.push_back({id, getUserName(id)});
        return members;
    });
}

std::vector<CalendarSpan> scheduledVacations() {
    std::vector<CalendarSpan> spans;
    if (const auto entries = readScheduleEntries())
        for (const ScheduleEntry& entry : *entries)
            spans.push_back({entry.lngUserID, entry.strDateFrom, entry.strDateTo});
    return spans;
}

std::vector<CalendarSpan> storedHolidays() {
    std::vector<CalendarSpan> spans;
    if (const auto holidays = readHolidays())
        for (const Holiday& holiday : *holidays)
            spans.push_back({-1, holiday.strFrom, holiday.strTo});
    return spans;
}

} // namespace calendar
