#pragma once

#include "vacation/scheduleentry.h"

#include <QDate>
#include <QString>
#include <optional>
#include <vector>

// Where an entry lies against today, by whole days with both ends inside.
enum class VacationCategory {
    Past = 0,    // it ended before today
    Current = 1, // today lies within it
    Future = 2,  // it begins after today, or one of its days is no date
};

// The vacation schedule (table W) as the vacation manager lists it.

// Every entry after a requery of grsVacationSchedules (a failed requery leaves the rows last read), in the rows'
// order; nothing when a read failed.
std::optional<std::vector<ScheduleEntry>> readScheduleEntries();

// The entries of one user, by their first day and then their last; entries with a day that is no date last,
// in their stored order.
std::vector<ScheduleEntry> userSchedule(const std::vector<ScheduleEntry>& entries, qint32 lngUserID);

VacationCategory vacationCategory(const ScheduleEntry& entry);

// A stored day as "ddd., mmm. dd, yyyy" (Mon., Jan. 05, 2004); a text that is no date stays as it is.
QString scheduleDayText(const QString& strStored);
// The day of a stored text; nothing for a text that is no date.
std::optional<QDate> readStoredDay(const QString& strStored);
