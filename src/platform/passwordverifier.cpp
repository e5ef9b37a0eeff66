#include "platform/passwordverifier.h"

#include <QCryptographicHash>
#include <QList>
#include <QPasswordDigestor>
#include <QRandomGenerator>
#include <optional>

namespace {

const QString kScheme = QStringLiteral("PBKDF2-SHA256");
constexpr int kIterations = 100000;
// A stored verifier chooses its own count; one far outside this range is not ours and would only stall.
constexpr int kMinIterations = 1000;
constexpr int kMaxIterations = 10000000;
constexpr int kSaltBytes = 16;
constexpr int kHashBytes = 32;
constexpr auto kBase64 = QByteArray::Base64Encoding | QByteArray::OmitTrailingEquals;

struct Parts {
    int iterations;
    QByteArray salt;
    QByteArray hash;
};

QByteArray derive(const QString& password, const QByteArray& salt, int iterations) {
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, iterations,
                                              kHashBytes);
}

QString format(const Parts& p) {
    return kScheme + u'$' + QString::number(p.iterations) + u'$' + QString::fromLatin1(p.salt.toBase64(kBase64)) +
           u'$' + QString::fromLatin1(p.hash.toBase64(kBase64));
}

std::optional<QByteArray> fromBase64(const QString& text) {
    const auto result =
        QByteArray::fromBase64Encoding(text.toLatin1(), kBase64 | QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return result.decoded;
}

std::optional<Parts> parse(const QString& text) {
    const QStringList fields = text.split(u'$');
    if (fields.size() != 4 || fields[0] != kScheme)
        return std::nullopt;
    bool ok = false;
    const int iterations = fields[1].toInt(&ok);
    const auto salt = fromBase64(fields[2]);
    const auto hash = fromBase64(fields[3]);
    if (!ok || iterations < kMinIterations || iterations > kMaxIterations || !salt || salt->isEmpty() || !hash ||
        hash->size() != kHashBytes)
        return std::nullopt;
    return Parts{iterations, *salt, *hash};
}

} // namespace

namespace passwordverifier {

QString make(const QString& password) {
    if (password.isEmpty())
        return QString();
    QByteArray salt(kSaltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(salt.data()), kSaltBytes / 4);
    return format({kIterations, salt, derive(password, salt, kIterations)});
}

bool matches(const QString& password, const QString& verifier) {
    if (verifier.isEmpty())
        return password.isEmpty();
    const auto parts = parse(verifier);
    return parts && constantTimeEquals(derive(password, parts->salt, parts->iterations), parts->hash);
}

bool isVerifier(const QString& text) {
    return parse(text).has_value();
}

bool constantTimeEquals(const QByteArray& a, const QByteArray& b) {
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace passwordverifier
