/*
 * Turns passwords into salted PBKDF2-HMAC-SHA256 verifier texts and checks passwords against them.
 * make draws a random salt, derives the hash with derive and joins scheme, salt and hash with
 * format. matches splits a stored text back into salt and hash with parse, derives again with that
 * salt and compares the two hashes with constantTimeEquals. parse rejects any text whose field
 * count, scheme or decoded lengths differ, so isVerifier and matches agree on what counts as a
 * verifier. The empty text is never turned into a verifier.
 */
#include "platform/passwordverifier.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <optional>

namespace {

// "PB1$" + salt + "$" + hash, both base64url: PBKDF2-HMAC-SHA256 with a fixed count. 45 characters, so a verifier
// fits the password columns and per-user values that once held the password itself.
const QString kScheme = QStringLiteral("PB1");
constexpr int kIterations = 100000;
// Both sizes are multiples of three, so base64 turns them into 16 and 24 characters with no
// padding to omit.
constexpr int kSaltBytes = 12;
constexpr int kHashBytes = 18;
constexpr auto kBase64 = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

struct Parts {
    QByteArray salt;
    QByteArray hash;
};

QByteArray derive(const QString& password, const QByteArray& salt) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, kIterations,
                                              kHashBytes);
}

QString format(const Parts& p) {
    return kScheme + u'$' + QString::fromLatin1(p.salt.toBase64(kBase64)) + u'$' +
           QString::fromLatin1(p.hash.toBase64(kBase64));
}

std::optional<QByteArray> fromBase64(const QString& text) {
    // AbortOnBase64DecodingErrors makes a character outside the base64url alphabet fail the decode
    // instead of being skipped.
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

std::optional<Parts> parse(const QString& text) {
    const QStringList fields = text.split(u'$');
    if (fields.size() != 3 || fields[0] != kScheme)
        return std::nullopt;
    const auto salt = fromBase64(fields[1]);
    const auto hash = fromBase64(fields[2]);
    // The size checks reject texts that decode but could not have come from format, such as a hash
    // cut short.
    if (!salt || salt->size() != kSaltBytes || !hash || hash->size() != kHashBytes)
        return std::nullopt;
    return Parts{*salt, *hash};
}

} // namespace

namespace passwordverifier {

QString make(const QString& password) {
    if (password.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    // fillRange writes whole 32-bit words: 12 / 4 = 3 words fill the salt exactly, so kSaltBytes
    // must stay a multiple of 4.
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return format({salt, derive(password, salt)});
}

bool matches(const QString& password, const QString& verifier) {
    // An empty verifier stands for no password, so only the empty password matches it.
    if (verifier.isEmpty())
        return password.isEmpty();
    const auto parts = parse(verifier);
    return parts && constantTimeEquals(derive(password, parts->salt), parts->hash);
}

bool isVerifier(const QString& text) {
    return parse(text).has_value();
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    // Every byte difference is ORed in rather than stopping at the first one, so the loop always
    // runs the full length.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace passwordverifier
