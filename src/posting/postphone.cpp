/*
 * Turns a PhoneMessage into one row of the phone table and announces it to its recipient. The
 * called-at text is first split into a stored date and time. A missing date or an unknown
 * recipient stops everything before a statement is built. The caller's texts are enciphered with
 * the recipient's id as key selector, while the call and taking stamps are stored plain. Only
 * after the row is stored does the recipient get a notification, carrying just the called-on date
 * and called-at time.
 */
#include "posting/postphone.h"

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

#include <optional>
#include <utility>

namespace {

// The called-on date and called-at time of a called-at text: read as a date and time where it is one;
// otherwise a date, a blank and a time typed freely, which is kept as typed (cut to its column). Nothing
// without a date.
std::optional<std::pair<QString, QString>> calledOnAndAt(const QString& strCalledAt) {
    // A text that parses as a whole gives both parts in datetext's own formats.
    if (const auto calledAt = datetext::parse(strCalledAt))
        return std::pair{datetext::date(calledAt->date()), datetext::time(calledAt->time())};
    const QString text = strCalledAt.trimmed();
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // The date is the text before the first blank. If the date takes 8 characters, the blank is at
    // 8: left(8) must parse, and mid(9), for example "about noon", becomes the time. A blank at 0
    // or no blank (-1) means no date.
    const auto day = blank > 0 ? datetext::parse(text.left(blank)) : std::nullopt;
    if (!day)
        return std::nullopt;
    return std::pair{datetext::date(day->date()), text.mid(blank + 1).trimmed().left(fieldP1.lngMaxLengthDB)};
}

PostOutcome post(const PhoneMessage& m) {
    // Both taking stamps come from this one reading, so the date and time agree.
    const QDateTime taken = now();
    const auto calledAt = calledOnAndAt(m.strCalledAt);
    if (!calledAt || !isKnownUser(m.lngForUserID))
        return {};
    const auto& [strCalledOnDate, strCalledAtTime] = *calledAt;
    const qint32 to = m.lngForUserID;
    // The columns of the eight request boxes, in the same order as lngChecks: lngChecks[i] is
    // stored in checks[i].
    const classTableFields* checks[] = {&fieldP3, &fieldP4, &fieldP5, &fieldP6,
                                        &fieldP7, &fieldP8, &fieldP9, &fieldP10};
    const bool stored = runInsert([&] {
        InsertStatement insert(tableP);
        insert.number(fieldP13, to)
            .text(fieldP14, m.strFromLine1, to)
            .text(fieldP15, m.strFromLine2, to)
            .number(fieldP23, gobjMyPreferences.lngUserID)
            .text(fieldP1, strCalledAtTime)
            .text(fieldP2, strCalledOnDate)
            .text(fieldP19, m.strPhone, to)
            .text(fieldP18, m.strMobile, to)
            .text(fieldP12, m.strFax, to)
            .text(fieldP17, m.strMessage, to)
            .number(fieldP20, 0) // unread, whatever the column's default
            .text(fieldP11, m.strExtension, to)
            .text(fieldP21, datetext::date(taken.date()))
            .text(fieldP22, datetext::time(taken.time()));
        for (size_t i = 0; i < m.lngChecks.size(); ++i)
            insert.number(*checks[i], m.lngChecks[i]);
        return insert;
    });
    // A statement that could not be built or run gives Failed, and nothing is announced.
    if (!stored)
        return {};
    // The recipient list is just the one id, and the stored count is 1. The notification carries
    // no subject or message text.
    return announceStored(1, QString::number(to), modeNumber(NotificationMode::NewPhoneMessage), strCalledOnDate,
                          strCalledAtTime, QString(), QString());
}

} // namespace

PostOutcome sendPhoneMessage(const PhoneMessage& message) {
    return trapped("sendPhoneMessage", PostOutcome{}, [&] { return post(message); });
}
