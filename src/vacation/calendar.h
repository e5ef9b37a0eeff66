#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <vector>

// The vacation calendar's arithmetic: 35 days from a Sunday, one row per member of a group, one column per day.
namespace calendar {

inline constexpr int kDayCount = 35;

// The Sunday of the week of the day.
QDate periodStart(const QDate& day);
// The last day shown: start + 34.
QDate periodEnd(const QDate& start);
// The day column (1 to 35) of a day in the period starting on start; -1 outside it.
int dayColumn(const QDate& start, const QDate& day);

// A run of header columns that belong to one month.
struct MonthRun {
    int firstColumn = 1;
    int lastColumn = 1;
    int month = 1; // 1 January to 12 December
};
std::vector<MonthRun> monthRuns(const QDate& start);

// Whether the weekday (1 Sunday to 7 Saturday) is a non-workday: its digit occurs in the setting's text.
bool isNonWorkday(const QString& strNonWorkdays, int weekday);

// What a cell shows; a later kind wins over an earlier one where both fall on a cell.
enum class DayMark { None, Vacation, Holiday, NonWorkday };

struct CalendarMember {
    qint32 lngUserID = -1;
    QString strName;
};
// A vacation of a user or a holiday (user ignored), its days as stored.
struct CalendarSpan {
    qint32 lngUserID = -1;
    QString strFrom;
    QString strTo;
};

using DayRow = std::array<DayMark, kDayCount>; // index 0 is column 1

// The marks of every member row: a user's vacation days on that user's row, holidays over every row, and, when
// bolGrayNonWorkdays, the non-workday columns over every row. An entry with a day that is no date is skipped.
// Each entry is walked only over the days it shares with the period.
std::vector<DayRow> paint(const QDate& start, const std::vector<CalendarMember>& members,
                          const std::vector<CalendarSpan>& vacations, const std::vector<CalendarSpan>& holidays,
                          bool bolGrayNonWorkdays, const QString& strNonWorkdays);

// A group the calendar can show: the global groups and the current user's own.
struct CalendarGroup {
    qint32 lngID = -1;
    QString strName;
};
// The global groups and the groups of that owner, in grsGroupNames' order; empty on failure.
QList<CalendarGroup> calendarGroups(qint32 lngOwnerID);
// The members of the group (by its id) in the current name order, each once; empty on failure.
std::vector<CalendarMember> groupMembers(qint32 lngGroupID);
// The vacation schedule and the holidays after a requery of each (a failed requery leaves the rows last read).
std::vector<CalendarSpan> scheduledVacations();
std::vector<CalendarSpan> storedHolidays();

} // namespace calendar
