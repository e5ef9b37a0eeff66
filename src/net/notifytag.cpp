#include "net/notifytag.h"

#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace {

constexpr char kSeparator = char(253);
constexpr qsizetype kTagBytes = 16;
constexpr qsizetype kTagLength = 22; // 16 bytes in unpadded base64
constexpr auto kTagEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Zero bytes keep the parts apart, so no other split of id and keys gives the same key.
QByteArray databaseKey() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("brevantix-notify");
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(gobjDBAdmin.strDatabaseID.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(gobjDBAdmin.strKeys.toUtf8());
    return hash.result();
}

QByteArray tagFor(const QByteArray& payload) {
    const QByteArray mac = QMessageAuthenticationCode::hash(payload, databaseKey(), QCryptographicHash::Sha256);
    return mac.left(kTagBytes).toBase64(kTagEncoding);
}

} // namespace

namespace notifytag {

QByteArray seal(const QByteArray& payload) {
    return payload + kSeparator + tagFor(payload);
}

std::optional<QByteArray> open(const QByteArray& datagram) {
    const qsizetype at = datagram.lastIndexOf(kSeparator);
    if (at < 0 || datagram.size() - at - 1 != kTagLength)
        return std::nullopt;
    const QByteArray payload = datagram.left(at);
    if (!passwordverifier::constantTimeEquals(datagram.mid(at + 1), tagFor(payload)))
        return std::nullopt;
    return payload;
}

} // namespace notifytag
