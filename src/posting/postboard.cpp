/*
 * Writes bulletin, holiday and vacation rows, each as one INSERT statement built inside the lambda
 * given to runInsert. Every date argument is parsed and rewritten through datetext. Each row
 * carries a creation stamp read from the clock while it is being built. A date that does not parse
 * throws during building, so no statement runs.
 */
#include "posting/postboard.h"

#include "db/adminlevel.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/knownuser.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "posting/insertstatement.h"
#include "session/classMyPreferences.h"

#include <stdexcept>

namespace {

// A date argument rewritten "mm/dd/yyyy"; a text that is no date stops the statement from being built.
QString dayText(const QString& text) {
    const auto day = datetext::parse(text);
    // The throw happens inside the builder lambda, and runInsert turns it into false.
    if (!day)
        throw std::runtime_error("not a date");
    // Only the day is kept, so a text that also carries a time of day is stored as its date alone.
    return datetext::date(day->date());
}

QString createdStamp() {
    return datetext::dateTime(now());
}

} // namespace

bool postBulletin(const QString& strDisplayFrom, const QString& strDisplayUntil, qint32 lngGroupID,
                  const QString& strSubject, const QString& strMessage) {
    return runInsert([&] {
        // Columns appear in the INSERT text in the order they are given here. The poster is always
        // the session's current user.
        return InsertStatement(tableB)
            .number(fieldB2, gobjMyPreferences.lngUserID)
            .text(fieldB4, createdStamp())
            .text(fieldB5, dayText(strDisplayFrom))
            .text(fieldB6, dayText(strDisplayUntil))
            .number(fieldB3, lngGroupID)
            .text(fieldB8, strSubject)
            .text(fieldB7, strMessage);
    });
}

// The && short-circuits: for anyone below full administrator the builder never runs, so no date is
// parsed and nothing is written.
bool addHoliday(const QString& strDateFrom, const QString& strDateTo, const QString& strHolidayName) {
    // Company holidays are a full administrator's: the holiday page's rule, checked where the row is written.
    return isFullAdministrator() && runInsert([&] {
               return InsertStatement(tableH)
                   .text(fieldH4, dayText(strDateTo))
                   .text(fieldH5, createdStamp())
                   .text(fieldH1, dayText(strDateFrom))
                   .text(fieldH3, strHolidayName);
           });
}

bool addVacationSchedule(qint32 lngForUserID, const QString& strDateTo, const QString& strDateFrom, qint32 lngSetMemo,
                         const QString& strMemo, qint32 lngAutoUpdateDone) {
    // An unknown user id returns false before the statement is built. The approver column takes
    // the current user, and the user column takes lngForUserID.
    return isKnownUser(lngForUserID) && runInsert([&] {
               return InsertStatement(tableW)
                   .text(fieldW5, dayText(strDateTo))
                   .text(fieldW1, dayText(strDateFrom))
                   .number(fieldW7, lngForUserID)
                   .number(fieldW10, gobjMyPreferences.lngUserID)
                   .number(fieldW4, lngSetMemo)
                   .text(fieldW9, createdStamp())
                   .number(fieldW8, lngAutoUpdateDone)
                   .text(fieldW3, strMemo);
           });
}
