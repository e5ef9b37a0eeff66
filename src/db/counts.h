#pragma once

#include <QString>

// Record counts: the message tables asked of the database (the shared message recordsets hold only the
// current user's rows), the schedule and bulletin tables counted in their shared recordsets. -1 on failure.
qint32 countNotes();
qint32 countPhoneMessages();
qint32 countVacationRequests();
qint32 countVacationSchedules();
qint32 countHolidays();
qint32 countBulletinPosts();

// The first working day after the date: not a stored holiday and, while gray weekends are on
// (classDBAdmin.mbGrayWeekends), not a weekday named in the non-workday list (digits, Sunday = 1 to
// Saturday = 7). The search gives up, answering the day after the date, once more than seven further
// non-holiday days were all non-workdays or after 1000 steps. The date as "mm/dd/yyyy", with the time of
// day when the given date had one; "" when the given date cannot be read.
QString getNextWorkingDay(const QString& strDate, const QString& strNonWorkdays);
