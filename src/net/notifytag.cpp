#include "net/notifytag.h"

#include "db/cipher.h"
#include "net/notifysecret.h"
#include "platform/clock.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>
#include <QtEndian>

namespace {

constexpr char kSeparator = char(253);
constexpr qsizetype kStampBytes = 8;
constexpr qsizetype kNonceBytes = 8;
constexpr qsizetype kTagBytes = 16;
constexpr qsizetype kSealBytes = kStampBytes + kNonceBytes + kTagBytes;
constexpr qsizetype kSealLength = 43; // 32 bytes in unpadded base64
constexpr auto kSealEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Zero bytes keep the parts apart, so no other split of id and secret gives the same key.
std::optional<QByteArray> databaseKey() {
    const bool keyList = keyListGivesKeys(gobjDBAdmin.strKeys);
    const QByteArray secret = keyList ? gobjDBAdmin.strKeys.toUtf8() : notifysecret::current();
    if (secret.isEmpty())
        return std::nullopt;
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("brevantix-notify");
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(gobjDBAdmin.strDatabaseID.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(keyList ? QByteArrayView("keys") : QByteArrayView("secret"));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(secret);
    return hash.result();
}

QByteArray tagFor(const QByteArray& key, const QByteArray& payload, QByteArrayView stampAndNonce) {
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, key);
    mac.addData(payload);
    mac.addData(stampAndNonce.data(), stampAndNonce.size());
    return mac.result().left(kTagBytes);
}

struct Parts {
    QByteArray payload;
    QByteArray seal; // decoded
};

// The coded bytes and the decoded seal of a datagram; nothing when it has no seal.
std::optional<Parts> split(const QByteArray& datagram) {
    const qsizetype at = datagram.lastIndexOf(kSeparator);
    if (at < 0 || datagram.size() - at - 1 != kSealLength)
        return std::nullopt;
    // Only the one spelling of the seal: the spare bits of its last character stay zero.
    const QByteArray text = datagram.mid(at + 1);
    const QByteArray seal = QByteArray::fromBase64(text, kSealEncoding);
    if (seal.size() != kSealBytes || seal.toBase64(kSealEncoding) != text)
        return std::nullopt;
    return Parts{datagram.left(at), seal};
}

} // namespace

namespace notifytag {

QByteArray seal(const QByteArray& payload) {
    const auto key = databaseKey();
    if (!key)
        return QByteArray();
    QByteArray seal(kStampBytes, Qt::Uninitialized);
    qToBigEndian<qint64>(now().toMSecsSinceEpoch(), seal.data());
    quint32 nonce[kNonceBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(nonce);
    seal.append(reinterpret_cast<const char*>(nonce), kNonceBytes);
    seal += tagFor(*key, payload, seal);
    return payload + kSeparator + seal.toBase64(kSealEncoding);
}

std::optional<Seal> readSeal(const QByteArray& datagram) {
    const auto parts = split(datagram);
    if (!parts)
        return std::nullopt;
    return Seal{qFromBigEndian<qint64>(parts->seal.constData()), parts->seal.right(kTagBytes)};
}

std::optional<Opened> open(const QByteArray& datagram) {
    const auto parts = split(datagram);
    const auto key = databaseKey();
    if (!parts || !key)
        return std::nullopt;
    const QByteArray& seal = parts->seal;
    const QByteArray tag = seal.right(kTagBytes);
    if (!passwordverifier::constantTimeEquals(
            tag, tagFor(*key, parts->payload, QByteArrayView(seal).first(kStampBytes + kNonceBytes))))
        return std::nullopt;
    return Opened{parts->payload, {qFromBigEndian<qint64>(seal.constData()), tag}};
}

} // namespace notifytag
