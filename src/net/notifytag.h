#pragma once

#include <QByteArray>
#include <optional>

// The authentication tag that follows the coded fields of every notification: byte 253, then the first 16 bytes
// of an HMAC-SHA256 over the coded bytes in unpadded base64url. Its key comes from the database's id and key
// list (gobjDBAdmin.strDatabaseID, strKeys), which only the clients of that database read, so a datagram that
// another program or another database's client made is recognised and dropped.
namespace notifytag {

// The coded bytes followed by the separator and their tag.
QByteArray seal(const QByteArray& payload);
// The coded bytes of a datagram whose tag is valid for this database; nothing otherwise.
std::optional<QByteArray> open(const QByteArray& datagram);

} // namespace notifytag
