// The notifications of a database whose key list gives no keys rest on a secret kept in the database file.
#include "support/netfixture.h"

#include "db/valuecoding.h"
#include "dictionary/adminfields.h"
#include "net/notifysecret.h"
#include "net/receiveNotification.h"
#include "platform/clock.h"
#include "platform/connection.h"
#include "session/statistics.h"
#include "support/sqlitefixture.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>
#include <QtEndian>

namespace {

class SecretTest : public NetTest {
protected:
    void SetUp() override {
        NetTest::SetUp();
        gobjDBAdmin.strKeys.clear();
        ASSERT_TRUE(
            database.create({"CREATE TABLE A (A7 TEXT(50) WITH COMP NULL, A45 TEXT(250) WITH COMP NULL)",
                             "INSERT INTO A (A7, A45) VALUES ('" +
                                 encodeForDB(Variant(QStringLiteral("DB-ONE")), fieldA7.lngID).text() + "', NULL)"}));
    }
    void TearDown() override {
        // Leaves no secret behind for the tests that follow.
        gobjDBAdmin.strKeys = QString(240, QLatin1Char('k'));
        Connection none;
        notifysecret::load(none);
        NetTest::TearDown();
    }
    // Every table and row of the file, as text.
    QString contents() {
        Connection c;
        c.open(database.path);
        QStringList out;
        for (const QString table : {"A", notifysecret::kTable}) {
            try {
                const auto rows = c.query("SELECT * FROM " + table);
                for (qsizetype r = 0; r < rows->rowCount; ++r)
                    for (qsizetype col = 0; col < rows->columnCount(); ++col)
                        out << table + "." + rows->names[col] + "=" + rows->value(r, col).toString();
            } catch (const std::exception&) {
                out << table + " missing";
            }
        }
        return out.join('\n');
    }
    bool loadWith(Connection& c) {
        c.open(database.path);
        return notifysecret::load(c);
    }

    TempDatabase database;
};

TEST_F(SecretTest, TheFirstClientDrawsTheSecretAndEveryOtherReadsTheSame) {
    const QString before = contents();
    ASSERT_TRUE(before.endsWith(QStringLiteral("NotifySecret missing")));
    TraceCapture trace;
    Connection first;
    ASSERT_TRUE(loadWith(first));
    const QByteArray secret = notifysecret::current();
    EXPECT_EQ(secret.size(), 32);

    Connection second;
    ASSERT_TRUE(loadWith(second));
    EXPECT_EQ(notifysecret::current(), secret);

    // The settings row is as it was; the secret has a table of its own, and is not in the trace.
    const QString after = contents();
    EXPECT_TRUE(after.startsWith(before.left(before.indexOf("NotifySecret missing"))));
    EXPECT_TRUE(after.contains("NotifySecret.Secret=" + QString::fromLatin1(secret.toHex()), Qt::CaseInsensitive));
    EXPECT_FALSE(trace.text().contains(QString::fromLatin1(secret.toHex()), Qt::CaseInsensitive));
    EXPECT_FALSE(trace.text().contains("NotifySecret"));
}

TEST_F(SecretTest, ADatabaseWithAKeyListNeedsNone) {
    gobjDBAdmin.strKeys = QString(240, QLatin1Char('k'));
    Connection c;
    EXPECT_TRUE(loadWith(c));
    EXPECT_TRUE(notifysecret::current().isEmpty());
    EXPECT_TRUE(contents().endsWith("NotifySecret missing"));
    EXPECT_FALSE(packNotification(fields(2).join()).isEmpty()) << "keyed from the key list";
}

TEST_F(SecretTest, WithoutASecretNothingIsSentOrAccepted) {
    Connection c;
    ASSERT_TRUE(loadWith(c));
    const QByteArray genuine = sealed(fields(10));
    c.execute(QStringLiteral("UPDATE NotifySecret SET Secret = 'not a secret'"));
    EXPECT_FALSE(notifysecret::load(c)) << "a value that is no secret is not used";
    EXPECT_TRUE(packNotification(fields(10).join()).isEmpty());
    receiveNotification(genuine);
    EXPECT_EQ(netState(), NetState{});
}

// What someone who knows how this program seals, and sees every datagram, can make without the database's
// secret: the coded fields of a datagram, sealed with a key built from what they guess the secret to be.
QByteArray forged(const QByteArray& genuine, const QByteArray& guessedSecret) {
    const QByteArray coded = genuine.left(genuine.lastIndexOf(char(253)));
    QCryptographicHash key(QCryptographicHash::Sha256);
    for (const QByteArray& part :
         {QByteArray("brevantix-notify"), gobjDBAdmin.strDatabaseID.toUtf8(), QByteArray("secret")})
        key.addData(part + '\0');
    key.addData(guessedSecret);
    QByteArray seal(16, '\0');
    qToBigEndian<qint64>(now().toMSecsSinceEpoch(), seal.data());
    seal += QMessageAuthenticationCode::hash(coded + seal, key.result(), QCryptographicHash::Sha256).left(16);
    return coded + char(253) + seal.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
}

TEST_F(SecretTest, ForgedDisconnectsAndLiveNotesAreIgnored) {
    Connection c;
    ASSERT_TRUE(loadWith(c));
    // User 9 is a full administrator, so that only the seal stands between a forger and the action.
    FunctionSenders administrator{[](qint32) { return QStringLiteral("Ann"); }, [](qint32) { return 2; }};
    setSenderLookups(&administrator);
    const QByteArray disconnect = sealed(fields(8));
    const QByteArray liveNote = sealed(fields(1));
    for (const QByteArray& guess : {QByteArray(), gobjDBAdmin.strDatabaseID.toUtf8(),
                                    encodeForDB(Variant(gobjDBAdmin.strDatabaseID), fieldA7.lngID).text().toUtf8()}) {
        receiveNotification(forged(disconnect, guess));
        receiveNotification(forged(liveNote, guess));
    }
    EXPECT_TRUE(handler.calls.isEmpty());
    EXPECT_EQ(netState(), NetState{});

    // With the secret itself the same forgery works, so the ones above failed for want of it alone.
    receiveNotification(forged(disconnect, notifysecret::current()));
    receiveNotification(forged(liveNote, notifysecret::current()));
    EXPECT_EQ(handler.calls,
              QStringList({"userDisconnect", "openNoteIndirect|9|09:05:33 AM|06/14/2003|Lunch|At noon"}));
}

} // namespace
