#include "net/senderkey.h"

#include <gtest/gtest.h>

namespace {

NotificationDatagram named(const QString& database, const QString& address, const QString& user) {
    NotificationDatagram d;
    d.strDatabaseID = database;
    d.strSenderAddress = address;
    d.strSender = user;
    return d;
}

// The replay memory's file keeps these keys: a client that reads a file written before must find the same ones.
TEST(SenderKey, IsTheSameKeyTheFileKeeps) {
    EXPECT_EQ(senderKey(named("DB-1", "10.0.0.9", "9")), 0xb1bf20aa7e1f14c8ull);
}

// More senders than the keys kept for the last ones heard, twice over: each gets its own key every time, also
// after another one took its place, and no two of the names that differ in one field share one.
TEST(SenderKey, EverySenderKeepsItsKeyWhateverWasHeardBetween) {
    QList<NotificationDatagram> senders;
    for (int i = 0; i < 200; ++i)
        senders.append(named("DB-1", QStringLiteral("10.0.%1.%2").arg(i / 100).arg(i % 100), QString::number(i)));
    senders.append(named("DB-2", "10.0.0.0", "0"));
    senders.append(named("DB-1", "10.0.0.0", "00"));
    QList<quint64> first;
    for (const NotificationDatagram& d : senders)
        first.append(senderKey(d));
    for (qsizetype i = senders.size() - 1; i >= 0; --i)
        EXPECT_EQ(senderKey(senders[i]), first[i]) << i;
    EXPECT_EQ(QSet<quint64>(first.begin(), first.end()).size(), senders.size());
}

} // namespace
