/*
 * Tests the notification datagram format: the joined fields, the coded bytes that come before a
 * separator byte 253, and a 43-character seal after it. The tests check that texts come back as
 * sent and that every datagram is at least the least packed size. They check that high cipher
 * codes are escaped, that sealing is bound to the database id and key list, and that any damaged,
 * cut or lengthened datagram fails to open.
 */
#include "support/netfixture.h"

#include "dictionary/constants.h"
#include "net/wireform.h"
#include "platform/random.h"

#include <QByteArray>

namespace {

constexpr char kSeparator = char(253);

class DatagramTest : public NetTest {};

// The coded bytes of a datagram: everything before the tag.
QByteArray codedPart(const QByteArray& datagram) {
    // The last 253 byte marks where the coded part ends.
    return datagram.left(datagram.lastIndexOf(kSeparator));
}

TEST_F(DatagramTest, CodedBytesAreThoseOfTheCipherWithTheDefaultKey) {
    // Nine fields, joined in this order with the field separator, as the next check spells out.
    const NotificationDatagram d{"12",          "192.168.1.20", "3*7",   "2",      "06/14/2003",
                                 "09:05:33 AM", "DB-ONE",       "Lunch", "At noon"};
    const QString sep = gstrFieldSeparator;
    EXPECT_EQ(d.join(), "12" + sep + "192.168.1.20" + sep + "3*7" + sep + "2" + sep + "06/14/2003" + sep +
                            "09:05:33 AM" + sep + "DB-ONE" + sep + "Lunch" + sep + "At noon");
    // Worked out by hand from the cipher's definition; holds bytes 0x80..0x9F and the stored apostrophe 0xFE.
    const QByteArray expected = QByteArray::fromHex(
        "6a9fda832f2942297596812c7b9f9dcf294129ed79d963317ca2a1a12afe24febc9e6c25699e93852937939dbc3255385c2332cf9c"
        "6482772fd9546f794348617e");
    const QByteArray datagram = sealed(d);
    EXPECT_EQ(codedPart(datagram), expected);
    // Coded bytes, one separator byte, then 43 seal characters.
    EXPECT_EQ(datagram.size(), expected.size() + 1 + 43);
    // Sealing the same datagram twice gives different bytes, yet both open.
    EXPECT_NE(sealed(d), datagram) << "no two seals alike";
    EXPECT_EQ(unpackNotification(datagram), d.join());
}

TEST_F(DatagramTest, TextsComeBackAsSent) {
    const struct {
        QString sent;
        QString received;
    } cases[] = {
        {"Quote \" and 'apostrophe'", "Quote \" and 'apostrophe'"},
        {"Ends with blanks   ", "Ends with blanks"},
        {QString::fromUtf8("Caf\u00e9 \u20ac \u0152 \u00ff\u00fe"),
         QString::fromUtf8("Caf\u00e9 \u20ac \u0152 \u00ff\u00fe")},
        {QString::fromUtf8("\u03a9 \u4e2d\u6587 \U0001F600"), QString::fromUtf8("\u03a9 \u4e2d\u6587 \U0001F600")},
        {QString(2000, QChar(0x81)), QString(2000, QChar(0x81))},
    };
    for (const auto& c : cases) {
        NotificationDatagram d = fields(2);
        d.strMessage = c.sent;
        NotificationDatagram expected = d;
        expected.strMessage = c.received;
        EXPECT_EQ(unpackNotification(sealed(d)), expected.join()) << c.sent.toStdString();
    }
}

TEST_F(DatagramTest, NoDatagramIsShorterThanTheLeastPackedSize) {
    // Each character kept takes a byte or more; blanks at the ends are trimmed away; the seal follows.
    EXPECT_EQ(leastPackedSize(QString(100, 'x')), 100 + 1 + 43);
    // "  ab   " trims to "ab", so the least size is 2 + 1 + 43.
    EXPECT_EQ(leastPackedSize("  ab   "), 2 + 1 + 43);
    const QString messages[] = {"At noon",
                                "",
                                "Ends with blanks   ",
                                "Quote \" and 'apostrophe'",
                                QString::fromUtf8("Caf\u00e9 \u20ac \u00ff\u00fe \u03a9 \U0001F600"),
                                QString(3000, QChar(0x81))};
    for (const QString& message : messages) {
        NotificationDatagram d = fields(2);
        d.strMessage = message;
        EXPECT_GE(sealed(d).size(), leastPackedSize(d.join())) << message.toStdString();
    }
}

TEST_F(DatagramTest, ExtendedCipherCodesTravelEscaped) {
    // Enough different characters that some encipher above code 253.
    QString text;
    // Characters 32 to 255.
    for (int c = 32; c < 256; ++c)
        text.append(QChar(char16_t(c)));
    NotificationDatagram d = fields(2);
    d.strMessage = text;
    const QByteArray coded = codedPart(sealed(d));
    // Byte 0x01 marks an escaped code in the coded part.
    EXPECT_TRUE(coded.contains(char(0x01)));
    EXPECT_EQ(unpackNotification(sealed(d)), d.join());
    // A coded string that ends in the escape byte does not convert back. Text holding 0x01 itself,
    // or a character above 255 such as 0x0200, does not convert to bytes.
    EXPECT_FALSE(wireform::fromBytes(QByteArray("ab\x01", 3)));
    EXPECT_FALSE(wireform::toBytes(QString(QChar(0x01))));
    EXPECT_FALSE(wireform::toBytes(QString(QChar(0x0200))));
}

TEST_F(DatagramTest, OnlyDatagramsSealedForThisDatabaseOpen) {
    const QByteArray good = sealed(fields(2));
    ASSERT_TRUE(unpackNotification(good));

    const QString id = gobjDBAdmin.strDatabaseID;
    // Restored right after, so the key-list check below fails only because of the changed key.
    gobjDBAdmin.strDatabaseID = "DB-TWO";
    EXPECT_FALSE(unpackNotification(good)) << "another database id";
    gobjDBAdmin.strDatabaseID = id;

    // One changed character in the key list is enough to fail the opening.
    gobjDBAdmin.strKeys[100] = QLatin1Char('#');
    EXPECT_FALSE(unpackNotification(good)) << "another key list";
}

TEST_F(DatagramTest, DamagedDatagramsDoNotOpen) {
    const QByteArray good = sealed(fields(2));
    // Every cut length fails, from empty up to one byte short.
    for (qsizetype n = 0; n < good.size(); ++n)
        EXPECT_FALSE(unpackNotification(good.left(n))) << "cut to " << n;
    for (qsizetype i = 0; i < good.size(); ++i) {
        QByteArray flipped = good;
        // Flipping the lowest bit of any single byte fails the opening.
        flipped[i] = char(flipped[i] ^ 0x01);
        EXPECT_FALSE(unpackNotification(flipped)) << "byte " << i;
    }
    EXPECT_FALSE(unpackNotification(good + "x"));
    // A datagram with its separator and seal removed also fails.
    EXPECT_FALSE(unpackNotification(codedPart(good)));

    // The seal has one spelling: the last character's spare bits stay zero, and only the URL-safe alphabet counts.
    const QByteArray alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    // The 43 characters carry 258 bits, two more than a 256-bit value. So the last character's two
    // low bits are spare, and its alphabet index is a multiple of four.
    const qsizetype last = good.size() - 1;
    const qsizetype index = alphabet.indexOf(good[last]);
    ASSERT_EQ(index % 4, 0);
    for (int spare = 1; spare < 4; ++spare) {
        QByteArray other = good;
        other[last] = alphabet[index + spare];
        EXPECT_FALSE(unpackNotification(other)) << "spare bits " << spare;
    }
    // '+', '/' and '=' belong to standard base64 but not to the URL-safe alphabet, so the
    // second-to-last character is replaced with each of them.
    for (const char stranger : {'+', '/', '='}) {
        QByteArray other = good;
        other[last - 1] = stranger;
        EXPECT_FALSE(unpackNotification(other)) << stranger;
    }
}

} // namespace
