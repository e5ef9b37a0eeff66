#include "net/notifysecret.h"

#include "db/cipher.h"
#include "platform/connection.h"
#include "session/classDBAdmin.h"

#include <QRandomGenerator>
#include <exception>

namespace {

constexpr qsizetype kSecretBytes = 32;

QByteArray g_secret;

QString statement(const char* text) {
    return QString::fromLatin1(text).arg(QLatin1String(notifysecret::kTable));
}

// The stored secret; empty when the file has none (no table, no row, or a value too short to be one).
QByteArray stored(Connection& connection) {
    try {
        const auto rows = connection.query(statement("SELECT Secret FROM %1 WHERE ID = 1"));
        if (rows->rowCount != 1 || rows->cell(0, 0).kind != Cell::Text)
            return QByteArray();
        const QByteArray secret = QByteArray::fromHex(rows->cell(0, 0).utf8().toString().toLatin1());
        return secret.size() >= kSecretBytes ? secret : QByteArray();
    } catch (const std::exception&) {
        return QByteArray();
    }
}

QByteArray drawSecret() {
    quint32 words[kSecretBytes / sizeof(quint32)];
    QRandomGenerator::system()->fillRange(words);
    return QByteArray(reinterpret_cast<const char*>(words), kSecretBytes);
}

// Creates the table and its row unless another client did first; in one transaction, so that clients that race
// here keep the first one's secret.
void create(Connection& connection) {
    connection.beginTrans();
    try {
        connection.execute(statement("CREATE TABLE IF NOT EXISTS %1 (ID INTEGER PRIMARY KEY, Secret TEXT NOT NULL)"));
        connection.execute(statement("INSERT OR IGNORE INTO %1 (ID, Secret) VALUES (1, '%2')")
                               .arg(QString::fromLatin1(drawSecret().toHex())));
        connection.commitTrans();
    } catch (const std::exception&) {
        connection.rollbackTrans();
        throw;
    }
}

} // namespace

namespace notifysecret {

bool load(Connection& connection) {
    g_secret.clear();
    if (keyListGivesKeys(gobjDBAdmin.strKeys))
        return true;
    QByteArray secret = stored(connection);
    if (secret.isEmpty()) {
        try {
            create(connection);
        } catch (const std::exception&) {
            return false;
        }
        secret = stored(connection);
    }
    g_secret = secret;
    return !secret.isEmpty();
}

QByteArray current() {
    return g_secret;
}

} // namespace notifysecret
