#pragma once

#include <QString>

// Rows that nobody is told about: windows that show them see them when they next reload their shared recordset.
// Date arguments are read as dates and stored "mm/dd/yyyy"; the creation stamp is now, "mm/dd/yyyy hh:nn:ss
// AMPM". Each gives true when its one statement ran; false, with nothing stored, when a date does not read as
// one (or, for a schedule, the user is not a user) or the statement failed, which shows its own message.

// A bulletin post by the current user, shown to the group from the first to the last display day.
bool postBulletin(const QString& strDisplayFrom, const QString& strDisplayUntil, qint32 lngGroupID,
                  const QString& strSubject, const QString& strMessage);
// A holiday from its first to its last day; false, with nothing written, unless the session is a full administrator.
bool addHoliday(const QString& strDateFrom, const QString& strDateTo, const QString& strHolidayName);
// A vacation of a user, approved by the current user; the last day comes before the first.
bool addVacationSchedule(qint32 lngForUserID, const QString& strDateTo, const QString& strDateFrom, qint32 lngSetMemo,
                         const QString& strMemo, qint32 lngAutoUpdateDone);
