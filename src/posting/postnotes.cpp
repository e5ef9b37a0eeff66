#include "posting/postnotes.h"

#include "db/cipher.h"
#include "db/sharedtransaction.h"
#include "db/sqlvalues.h"
#include "dictionary/fields.h"
#include "dictionary/tables.h"
#include "net/knownuser.h"
#include "net/notificationmode.h"
#include "net/recipientlist.h"
#include "platform/clock.h"
#include "platform/datetext.h"
#include "platform/variant.h"
#include "posting/insertstatement.h"
#include "session/classDBAdmin.h"
#include "session/classMyPreferences.h"
#include "util/textutil.h"
#include "util/trap.h"

#include <QList>
#include <array>
#include <optional>

namespace {

// The rows of one note, one per recipient. The statement is built once; each row changes only what depends on its
// recipient: the recipient and the texts enciphered with its key. Recipients whose ids select the same key store
// the same texts, so each key codes them once.
class NoteRows {
public:
    NoteRows(qint32 lngFrom, const QString& strSubject, const QString& strMessage, const QString& strTime,
             const QString& strDate, qint32 lngRead)
        : m_from(lngFrom), m_subject(strSubject), m_message(strMessage), m_time(strTime), m_date(strDate),
          m_read(lngRead) {}

    bool insert(qint32 lngTo) {
        const bool coded = trapped("runInsert", false, [&] {
            const CodedTexts& texts = codedFor(lngTo);
            if (!m_row)
                m_row = firstRow(lngTo, texts);
            else
                m_row->number(fieldN8, lngTo).codedText(fieldN6, texts.subject).codedText(fieldN4, texts.message);
            return true;
        });
        return coded && runInsert(*m_row);
    }

private:
    struct CodedTexts {
        QString subject;
        QString message;
    };

    const CodedTexts& codedFor(qint32 lngTo) {
        std::optional<CodedTexts>& texts = m_coded[cipherKeySlot(gobjDBAdmin.strKeys, lngTo)];
        if (!texts)
            texts = CodedTexts{sqlCoded(fieldN6, m_subject, lngTo), sqlCoded(fieldN4, m_message, lngTo)};
        return *texts;
    }

    InsertStatement firstRow(qint32 lngTo, const CodedTexts& texts) const {
        return InsertStatement(tableN)
            .number(fieldN2, m_from)
            .number(fieldN8, lngTo)
            .codedText(fieldN6, texts.subject)
            .codedText(fieldN4, texts.message)
            .text(fieldN7, m_time)
            .text(fieldN1, m_date)
            .number(fieldN5, m_read);
    }

    const qint32 m_from;
    const QString m_subject, m_message, m_time, m_date;
    const qint32 m_read;
    std::optional<InsertStatement> m_row;
    std::array<std::optional<CodedTexts>, kCipherKeySlots> m_coded;
};

// The ids of a recipients text (its recipientEntries), each entry read as the number it begins with (0 for
// none), halves rounded to even; nothing when an entry is out of range.
std::optional<QList<qint32>> recipientIDs(const QString& strRecipients) {
    const QStringList entries = recipientEntries(strRecipients);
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
    if (!ids || ids->isEmpty() || !areKnownUsers(*ids))
        return {};
    const qint32 lngFrom = gobjMyPreferences.lngUserID;
    // All recipients get the note or none does: a resend after a failure then never gives anyone a second copy.
    SharedTransaction transaction;
    if (!transaction.begun())
        return {};
    NoteRows rows(lngFrom, strSubject, strMessage, strTime, strDate, 0);
    for (qint32 id : *ids)
        if (!rows.insert(id))
            return {};
    if (!transaction.commit())
        return {};
    return announceStored(qint32(ids->size()), strRecipients, modeNumber(NotificationMode::NewNote), strDate, strTime,
                          strSubject, strMessage);
}

} // namespace

bool insertNote(qint32 lngFrom, qint32 lngTo, const QString& strSubject, const QString& strMessage,
                const QString& strTime, const QString& strDate, qint32 lngRead) {
    return isKnownUser(lngTo) && NoteRows(lngFrom, strSubject, strMessage, strTime, strDate, lngRead).insert(lngTo);
}

PostOutcome sendNote(const QString& strRecipients, const QString& strSubject, const QString& strMessage) {
    return trapped("sendNote", PostOutcome{}, [&] { return post(strRecipients, strSubject, strMessage); });
}
