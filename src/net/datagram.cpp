/*
 * Turns the nine notification fields into one joined text and packs it into a sealed datagram, and
 * reverses the process. Packing codes the text as a value of I6, converts it to wire bytes and
 * seals it. Unpacking opens the seal, turns the wire bytes back into text and decodes it.
 */
#include "net/datagram.h"

#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/profilefields.h"
#include "net/notifytag.h"
#include "net/wireform.h"
#include "platform/cp1252.h"
#include "session/classDBAdmin.h"

#include <iterator>

QString NotificationDatagram::join() const {
    const QString* const fields[] = {&strSender, &strSenderAddress, &strRecipients, &strMode,   &strDate,
                                     &strTime,   &strDatabaseID,    &strSubject,    &strMessage};
    // The exact length is reserved up front: eight separators plus the field lengths. With a
    // one-character separator and fields totalling 50 characters, that is 58.
    qsizetype size = (std::size(fields) - 1) * gstrFieldSeparator.size();
    for (const QString* field : fields)
        size += field->size();
    QString joined;
    joined.reserve(size);
    for (const QString* field : fields) {
        // Comparing pointers puts a separator before every field except the first.
        if (field != fields[0])
            joined += gstrFieldSeparator;
        joined += *field;
    }
    return joined;
}

QByteArray packNotification(const QString& strJoined) {
    const Variant coded = encodeForDB(Variant(strJoined), fieldI6.lngID);
    const auto bytes = wireform::toBytes(coded.text());
    // Gives empty output when coding gives no text or the text has no wire form. seal may itself
    // give empty output.
    if (!coded.isText() || !bytes)
        return QByteArray();
    return notifytag::seal(*bytes);
}

qsizetype leastPackedSize(const QString& strJoined) {
    return trimBlanks(strJoined).size() + notifytag::kSealSize;
}

std::optional<QString> unpackNotification(const QByteArray& datagram) {
    const auto opened = notifytag::open(datagram);
    if (!opened)
        return std::nullopt;
    return decodeNotification(opened->payload);
}

std::optional<QString> decodeNotification(const QByteArray& coded) {
    const auto text = wireform::fromBytes(coded);
    if (!text)
        return std::nullopt;
    return decodeFromDB(Variant(*text), fieldI6.lngID).toString();
}

QString traceableNotification(const QString& strJoined) {
    const QString& id = gobjDBAdmin.strDatabaseID;
    // Without a database id the text is returned unchanged.
    return id.isEmpty() ? strJoined : QString(strJoined).replace(id, QStringLiteral("***"));
}
