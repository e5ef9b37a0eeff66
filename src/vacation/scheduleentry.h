#pragma once

#include <QDate>
#include <QString>
#include <optional>

// One entry of the vacation schedule (a row of table W) as the entry editor shows and changes it.
struct ScheduleEntry {
    qint32 lngID = -1;         // W2
    qint32 lngUserID = -1;     // W7
    qint32 lngApproverID = -1; // W10
    QString strDateFrom;       // W1 and W5 as stored
    QString strDateTo;
    qint32 intSetMemo = 0; // W4
    QString strMemo;       // W3
};

// The entry, after grsVacationSchedules was read again; nothing when another client deleted it, or on a failure.
std::optional<ScheduleEntry> findScheduleEntry(qint32 lngVSID);

// The columns that changed; each one set is written. Any change marks the entry not yet applied by the
// vacation auto-update (W8 = 0).
struct ScheduleChanges {
    std::optional<QDate> dateTo;
    std::optional<QDate> dateFrom;
    std::optional<qint32> setMemo;
    std::optional<QString> memo;
};

// The UPDATE of the entry: its assignments in the order To, From, set-memo, memo, then W8; dates "mm/dd/yyyy".
// "" on a failure.
QString buildVacationUpdateSQL(qint32 lngVSID, const ScheduleChanges& changes);
// Writes the changes; a statement without assignments is not run and counts as written. False (after the
// statement's own box) when it failed; false, with nothing written and no box, unless the session is a full
// administrator.
bool updateScheduleEntry(qint32 lngVSID, const ScheduleChanges& changes);

// The date of a stored date text; today for a text that does not read as a date.
QDate storedDay(const QString& strDate);
