#include "platform/hmacsha256.h"

#include <QMessageAuthenticationCode>
#include <gtest/gtest.h>

namespace {

// Published test vectors of HMAC-SHA256, and a key longer than the digest's block, which is hashed first.
TEST(HmacSha256, GivesThePublishedCodes) {
    struct Case {
        QByteArray key;
        QByteArray data;
        const char* hex;
    };
    const Case cases[] = {
        {QByteArray(20, '\x0b'), "Hi There", "b0344c61d8db38535ca8afceaf0bf12b881dc200c9833da726e9376c2e32cff7"},
        {"Jefe", "what do ya want for nothing?", "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843"},
        {QByteArray(131, '\xaa'), "Test Using Larger Than Block-Size Key - Hash Key First",
         "60e431591ee0b67f0d8a26aacbf5b77f8e0bc6213728c5140546040f0ee37f54"},
    };
    for (const Case& c : cases) {
        HmacSha256 mac(c.key);
        EXPECT_EQ(mac.code({c.data}).toHex(), QByteArray(c.hex)) << c.data.constData();
        // Keyed once, the same code again: nothing of the last message stays behind.
        EXPECT_EQ(mac.code({c.data}).toHex(), QByteArray(c.hex)) << c.data.constData();
    }
}

// The parts are read as one message, as Qt's own HMAC reads the same bytes.
TEST(HmacSha256, ReadsPartsAsOneMessage) {
    const QByteArray key(32, 'k');
    const QByteArray first(100, 'a');
    const QByteArray second = QByteArray("\x00\xfd tail", 7);
    HmacSha256 mac(key);
    const QByteArray expected = QMessageAuthenticationCode::hash(first + second, key, QCryptographicHash::Sha256);
    EXPECT_EQ(mac.code({first, second}), expected);
    EXPECT_EQ(mac.code({first + second}), expected);
    EXPECT_EQ(mac.code({QByteArrayView(), first + second, QByteArrayView()}), expected);
}

} // namespace
