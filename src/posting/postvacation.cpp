/*
 * Stores one vacation-request row from the current user and then announces it to the approver.
 * sendVacationRequest hands the work to trapped, with an empty PostOutcome as the fallback value.
 * Each early exit returns an empty outcome.
 */
#include "posting/postvacation.h"

#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/knownuser.h"
#include "net/notificationmode.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/variant.h"
#include "posting/insertstatement.h"
#include "session/classMyPreferences.h"
#include "util/trap.h"

namespace {

PostOutcome post(qint32 lngTo, const QString& strDateFrom, const QString& strDateTo, const QString& strMessage,
                 qint32 lngSetMemo, const QString& strMemo) {
    // The clock is read once, so the row and the announcement carry the same date and time
    // strings.
    const QDateTime sent = now();
    const QString strDate = datetext::date(sent.date());
    const QString strTime = datetext::time(sent.time());
    // Checked before any write, so an unknown approver leaves no row and no announcement.
    if (!isKnownUser(lngTo))
        return {};
    const bool stored = runInsert([&] {
        return InsertStatement(tableV)
            .number(fieldV2, gobjMyPreferences.lngUserID)
            .number(fieldV11, lngTo)
            .text(fieldV9, strTime)
            .text(fieldV1, strDate)
            .text(fieldV8, strDateFrom)
            .text(fieldV10, strDateTo)
            .text(fieldV5, strMessage, lngTo)
            .number(fieldV7, lngSetMemo)
            .number(fieldV6, Variant::fromInt16(0)) // unread, whatever the column's default
            .text(fieldV4, strMemo, lngTo);
    });
    // A failed insert returns before the announcement, so no approver is told of a row that does
    // not exist.
    if (!stored)
        return {};
    // The approver's id goes as text, with the same date and time strings that were stored in the
    // row.
    return announceStored(1, QString::number(lngTo), modeNumber(NotificationMode::NewVacationRequest), strDate, strTime,
                          QString(), QString());
}

} // namespace

PostOutcome sendVacationRequest(qint32 lngTo, const QString& strDateFrom, const QString& strDateTo,
                                const QString& strMessage, qint32 lngSetMemo, const QString& strMemo) {
    return trapped("sendVacationRequest", PostOutcome{},
                   [&] { return post(lngTo, strDateFrom, strDateTo, strMessage, lngSetMemo, strMemo); });
}
