/*
 * Keys an OpenSSL HMAC-SHA256 context once, at construction, and reuses it for every code. Each
 * call to code re-initialises the context with a null key, which keeps the stored one, then feeds
 * the parts in order and reads exactly 32 bytes. A context that was never keyed, or any failing
 * library call, gives an empty array.
 */
#include "platform/hmacsha256.h"

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/params.h>

namespace {

constexpr size_t kCodeBytes = 32;

EVP_MAC_CTX* keyedContext(QByteArrayView key) {
    EVP_MAC* hmac = EVP_MAC_fetch(nullptr, "HMAC", nullptr);
    if (!hmac)
        return nullptr;
    EVP_MAC_CTX* context = EVP_MAC_CTX_new(hmac);
    EVP_MAC_free(hmac); // the context holds its own reference
    if (!context)
        return nullptr;
    // The parameter builder takes a non-const buffer, hence a writable array rather than a
    // literal.
    char digest[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digest, 0),
                                 OSSL_PARAM_construct_end()};
    // An empty key still needs a non-null pointer: a null one means "keep the previous key".
    static const unsigned char kNoKey = 0;
    const auto* bytes = key.isEmpty() ? &kNoKey : reinterpret_cast<const unsigned char*>(key.data());
    // On failure the half-built context is freed here, so the object is left unkeyed and every
    // code comes back empty.
    if (EVP_MAC_init(context, bytes, size_t(key.size()), params) != 1) {
        EVP_MAC_CTX_free(context);
        return nullptr;
    }
    return context;
}

} // namespace

void HmacSha256::Free::operator()(evp_mac_ctx_st* context) const {
    EVP_MAC_CTX_free(context);
}

HmacSha256::HmacSha256(QByteArrayView key) : m_context(keyedContext(key)) {}

HmacSha256::~HmacSha256() = default;

QByteArray HmacSha256::code(std::initializer_list<QByteArrayView> parts) {
    if (!m_context || EVP_MAC_init(m_context.get(), nullptr, 0, nullptr) != 1)
        return QByteArray();
    for (const QByteArrayView part : parts)
        if (EVP_MAC_update(m_context.get(), reinterpret_cast<const unsigned char*>(part.data()), size_t(part.size())) !=
            1)
            return QByteArray();
    QByteArray code(qsizetype(kCodeBytes), Qt::Uninitialized);
    size_t written = 0;
    // A shorter result also counts as failure, so callers get either a full 32-byte code or
    // nothing.
    if (EVP_MAC_final(m_context.get(), reinterpret_cast<unsigned char*>(code.data()), &written, kCodeBytes) != 1 ||
        written != kCodeBytes)
        return QByteArray();
    return code;
}
