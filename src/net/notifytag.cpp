#include "net/notifytag.h"

#include "db/cipher.h"
#include "net/notifysecret.h"
#include "platform/clock.h"
#include "platform/hmacsha256.h"
#include "platform/passwordverifier.h"
#include "session/classDBAdmin.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QtEndian>
#include <cstring>
#include <memory>

namespace {

constexpr char kSeparator = char(253);
constexpr qsizetype kStampBytes = 8;
constexpr qsizetype kNonceBytes = 8;
constexpr qsizetype kTagBytes = 16;
constexpr qsizetype kSealBytes = kStampBytes + kNonceBytes + kTagBytes;
constexpr qsizetype kSealLength = 43; // 32 bytes in unpadded base64
static_assert(notifytag::kSealSize == 1 + kSealLength, "the separator and the seal's text");
constexpr auto kSealEncoding = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

// Zero bytes keep the parts apart, so no other split of id and secret gives the same key.
QByteArray deriveKey(const QString& databaseID, bool keyList, const QByteArray& secret) {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    hash.addData("brevantix-notify");
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(databaseID.toUtf8());
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(keyList ? QByteArrayView("keys") : QByteArrayView("secret"));
    hash.addData(QByteArrayView("\0", 1));
    hash.addData(secret);
    return hash.result();
}

// The keyed code of the last derivation and what it came from: every datagram sent or received needs it, and its
// inputs change only when a database is opened.
struct KeyMemo {
    QString databaseID;
    QString keys;
    QByteArray secret;
    std::unique_ptr<HmacSha256> mac;
};

HmacSha256* databaseMac() {
    const bool keyList = keyListGivesKeys(gobjDBAdmin.strKeys);
    const QString keys = keyList ? gobjDBAdmin.strKeys : QString();
    const QByteArray secret = keyList ? QByteArray() : notifysecret::current();
    if (!keyList && secret.isEmpty())
        return nullptr;
    thread_local KeyMemo memo;
    if (!memo.mac || memo.databaseID != gobjDBAdmin.strDatabaseID || memo.keys != keys || memo.secret != secret)
        memo = {gobjDBAdmin.strDatabaseID, keys, secret,
                std::make_unique<HmacSha256>(
                    deriveKey(gobjDBAdmin.strDatabaseID, keyList, keyList ? keys.toUtf8() : secret))};
    return memo.mac.get();
}

// Empty when the code could not be made: such a tag seals nothing and matches nothing.
QByteArray tagFor(HmacSha256& mac, const QByteArray& payload, QByteArrayView stampAndNonce) {
    QByteArray tag = mac.code({payload, stampAndNonce});
    tag.truncate(kTagBytes);
    return tag;
}

// Eight bytes that, with the moment, make a datagram unique. They need not be secret (the tag covers them), so a
// generator seeded once from the system's source serves, without a system call per datagram.
void fillNonce(char* out) {
    thread_local QRandomGenerator nonces = QRandomGenerator::securelySeeded();
    quint32 words[kNonceBytes / sizeof(quint32)];
    nonces.fillRange(words);
    std::memcpy(out, words, kNonceBytes);
}

// The seal's bytes from its text, only from its one spelling: the alphabet's characters alone, and the spare low
// bits of the last character zero.
std::optional<QByteArray> sealBytes(QByteArrayView text) {
    static_assert(kSealLength * 6 - kSealBytes * 8 == 2, "two spare bits in the last character");
    const QByteArray raw = QByteArray::fromRawData(text.data(), text.size());
    auto decoded = QByteArray::fromBase64Encoding(raw, kSealEncoding | QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded || decoded.decoded.size() != kSealBytes)
        return std::nullopt;
    static const QByteArray kAlphabet =
        QByteArrayLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_");
    if (kAlphabet.indexOf(text.back()) % 4 != 0)
        return std::nullopt;
    return std::move(decoded.decoded);
}

} // namespace

namespace notifytag {

QByteArray seal(const QByteArray& payload) {
    HmacSha256* mac = databaseMac();
    if (!mac)
        return QByteArray();
    QByteArray seal(kStampBytes + kNonceBytes, Qt::Uninitialized);
    qToBigEndian<qint64>(nowMSecsSinceEpoch(), seal.data());
    fillNonce(seal.data() + kStampBytes);
    const QByteArray tag = tagFor(*mac, payload, seal);
    if (tag.isEmpty())
        return QByteArray();
    seal += tag;
    return payload + kSeparator + seal.toBase64(kSealEncoding);
}

std::optional<Sealed> readSeal(const QByteArray& datagram) {
    const qsizetype at = datagram.lastIndexOf(kSeparator);
    if (at < 0 || datagram.size() - at - 1 != kSealLength)
        return std::nullopt;
    const auto seal = sealBytes(QByteArrayView(datagram).sliced(at + 1));
    if (!seal)
        return std::nullopt;
    return Sealed{datagram.left(at),
                  {qFromBigEndian<qint64>(seal->constData()), seal->right(kTagBytes)},
                  seal->left(kStampBytes + kNonceBytes)};
}

bool isGenuine(const Sealed& sealed) {
    HmacSha256* mac = databaseMac();
    if (!mac)
        return false;
    const QByteArray expected = tagFor(*mac, sealed.payload, sealed.stampAndNonce);
    return !expected.isEmpty() && passwordverifier::constantTimeEquals(sealed.seal.tag, expected);
}

std::optional<Sealed> open(const QByteArray& datagram) {
    auto sealed = readSeal(datagram);
    if (!sealed || !isGenuine(*sealed))
        return std::nullopt;
    return sealed;
}

} // namespace notifytag
