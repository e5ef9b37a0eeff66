/*
 * Reads the vacation schedule rows and sorts, classifies and formats them for the vacation
 * manager. readScheduleEntries copies the shared schedule recordset after refreshing it.
 * userSchedule picks and orders one user's entries, and vacationCategory and scheduleDayText work
 * on the stored day texts.
 */
#include "vacation/schedule.h"

#include "db/globalrecordsets.h"
#include "db/valuecoding.h"
#include "dictionary/fields.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "util/timeunits.h"
#include "util/trap.h"

#include <QLocale>
#include <algorithm>

namespace {

ScheduleEntry entryAt(const Recordset& rs) {
    ScheduleEntry entry;
    entry.lngID = decodeField(rs, fieldW2).toInt32().value_or(-1);
    entry.lngUserID = decodeField(rs, fieldW7).toInt32().value_or(-1);
    entry.lngApproverID = decodeField(rs, fieldW10).toInt32().value_or(-1);
    entry.strDateFrom = decodeField(rs, fieldW1).toString();
    entry.strDateTo = decodeField(rs, fieldW5).toString();
    return entry;
}

} // namespace

std::optional<std::vector<ScheduleEntry>> readScheduleEntries() {
    return trapped("readScheduleEntries", std::nullopt, []() -> std::optional<std::vector<ScheduleEntry>> {
        // Trapped on its own, so a failed refresh still yields the rows last read.
        trapped("readScheduleEntries requery", [] { grsVacationSchedules.requery(); });
        std::vector<ScheduleEntry> entries;
        for (Recordset rows = grsVacationSchedules.clone(); !rows.eof(); rows.moveNext())
            entries.push_back(entryAt(rows));
        return entries;
    });
}

std::optional<QDate> readStoredDay(const QString& strStored) {
    const auto parsed = datetext::parse(strStored);
    if (!parsed)
        return std::nullopt;
    return parsed->date();
}

std::vector<ScheduleEntry> userSchedule(const std::vector<ScheduleEntry>& entries, qint32 lngUserID) {
    std::vector<ScheduleEntry> mine;
    std::copy_if(entries.cbegin(), entries.cend(), std::back_inserter(mine),
                 [&](const ScheduleEntry& entry) { return entry.lngUserID == lngUserID; });
    // An entry whose days cannot be read sorts after every readable one.
    const auto key = [](const ScheduleEntry& entry) {
        const auto from = readStoredDay(entry.strDateFrom);
        const auto to = readStoredDay(entry.strDateTo);
        const bool readable = from && to;
        // The first element puts unreadable entries last. For example, 5–9 March sorts before 5–12
        // March, and both sort before an entry with a bad day. Unreadable entries compare equal,
        // and stable_sort keeps their stored order.
        return std::tuple(!readable, readable ? from->toJulianDay() : 0, readable ? to->toJulianDay() : 0);
    };
    std::stable_sort(mine.begin(), mine.end(),
                     [&](const ScheduleEntry& a, const ScheduleEntry& b) { return key(a) < key(b); });
    return mine;
}

VacationCategory vacationCategory(const ScheduleEntry& entry) {
    // isDateOutsideRange compares today's text with the stored texts; 0 maps to Current, 1 to
    // Past, and any other value to Future.
    switch (isDateOutsideRange(datetext::date(today()), entry.strDateFrom, entry.strDateTo)) {
    case 0:
        return VacationCategory::Current;
    case 1:
        return VacationCategory::Past;
    default:
        return VacationCategory::Future;
    }
}

QString scheduleDayText(const QString& strStored) {
    const auto day = readStoredDay(strStored);
    // QLocale::c keeps English day and month abbreviations whatever the system locale is.
    return day ? QLocale::c().toString(*day, QStringLiteral("ddd., MMM. dd, yyyy")) : strStored;
}
