#include "net/datagram.h"

#include "db/valuecoding.h"
#include "dictionary/constants.h"
#include "dictionary/profilefields.h"
#include "net/notifytag.h"
#include "net/wireform.h"

#include <QStringList>

QString NotificationDatagram::join() const {
    return QStringList{strSender, strSenderAddress, strRecipients, strMode,   strDate,
                       strTime,   strDatabaseID,    strSubject,    strMessage}
        .join(gstrFieldSeparator);
}

QByteArray packNotification(const QString& strJoined) {
    const Variant coded = encodeForDB(Variant(strJoined), fieldI6.lngID);
    const auto bytes = wireform::toBytes(coded.text());
    if (!coded.isText() || !bytes)
        return QByteArray();
    return notifytag::seal(*bytes);
}

std::optional<QString> unpackNotification(const QByteArray& datagram) {
    const auto payload = notifytag::open(datagram);
    if (!payload)
        return std::nullopt;
    const auto coded = wireform::fromBytes(*payload);
    if (!coded)
        return std::nullopt;
    return decodeFromDB(Variant(*coded), fieldI6.lngID).toString();
}
