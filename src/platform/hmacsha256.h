#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <initializer_list>
#include <memory>

struct evp_mac_ctx_st;

// HMAC-SHA256 under one key, keyed once and reused for every message. It runs on libcrypto, whose SHA-256 is many
// times faster than Qt's portable one: every notification sent is sealed and every one received is checked with it.
class HmacSha256 {
public:
    explicit HmacSha256(QByteArrayView key);
    ~HmacSha256();
    HmacSha256(const HmacSha256&) = delete;
    HmacSha256& operator=(const HmacSha256&) = delete;

    // The 32-byte code of the parts read one after the other; empty when the library fails.
    QByteArray code(std::initializer_list<QByteArrayView> parts);

private:
    struct Free {
        void operator()(evp_mac_ctx_st* context) const;
    };
    std::unique_ptr<evp_mac_ctx_st, Free> m_context; // keyed; null when keying failed
};
