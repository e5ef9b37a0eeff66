#include "posting/postnotes.h"

#include "db/sharedtransaction.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/knownuser.h"
#include "net/notificationmode.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/variant.h"
#include "posting/insertstatement.h"
#include "session/classMyPreferences.h"
#include "util/textutil.h"
#include "util/trap.h"

#include <QList>
#include <optional>

namespace {

bool insertNoteRow(qint32 lngFrom, qint32 lngTo, const QString& strSubject, const QString& strMessage,
                   const QString& strTime, const QString& strDate, qint32 lngRead) {
    return runInsert([&] {
        return InsertStatement(tableN)
            .number(fieldN2, lngFrom)
            .number(fieldN8, lngTo)
            .text(fieldN6, strSubject, lngTo)
            .text(fieldN4, strMessage, lngTo)
            .text(fieldN7, strTime)
            .text(fieldN1, strDate)
            .number(fieldN5, lngRead);
    });
}

// The ids of a recipients text, each entry read as the number it begins with (0 for none), halves rounded
// to even; nothing when an entry is out of range.
std::optional<QList<qint32>> recipientIDs(const QString& strRecipients) {
    const QStringList entries = getAllDelimitedFields(strRecipients, QStringLiteral("*"));
    QList<qint32> ids;
    ids.reserve(entries.size());
    for (const QString& entry : entries) {
        const auto id = roundToInt32(leadingNumber(entry));
        if (!id)
            return std::nullopt;
        ids << *id;
    }
    return ids;
}

PostOutcome post(const QString& strRecipients, const QString& strSubject, const QString& strMessage) {
    const QDateTime sent = now();
    const QString strTime = datetext::time(sent.time());
    const QString strDate = datetext::date(sent.date());
    const auto ids = recipientIDs(strRecipients);
    if (!ids || ids->isEmpty())
        return {};
    for (qint32 id : *ids)
        if (!isKnownUser(id))
            return {};
    const qint32 lngFrom = gobjMyPreferences.lngUserID;
    // All recipients get the note or none does: a resend after a failure then never gives anyone a second copy.
    SharedTransaction transaction;
    if (!transaction.begun())
        return {};
    for (qint32 id : *ids)
        if (!insertNoteRow(lngFrom, id, strSubject, strMessage, strTime, strDate, 0))
            return {};
    if (!transaction.commit())
        return {};
    return announceStored(qint32(ids->size()), strRecipients, modeNumber(NotificationMode::NewNote), strDate, strTime,
                          strSubject, strMessage);
}

} // namespace

bool insertNote(qint32 lngFrom, qint32 lngTo, const QString& strSubject, const QString& strMessage,
                const QString& strTime, const QString& strDate, qint32 lngRead) {
    return isKnownUser(lngTo) && insertNoteRow(lngFrom, lngTo, strSubject, strMessage, strTime, strDate, lngRead);
}

PostOutcome sendNote(const QString& strRecipients, const QString& strSubject, const QString& strMessage) {
    return trapped("sendNote", PostOutcome{}, [&] { return post(strRecipients, strSubject, strMessage); });
}
