/*
 * Holds a lock file in a per-user folder to mark the first copy, which then serves a local socket.
 * A later copy, failing acquire, calls notifyRunningCopy to send one request line. The first copy
 * answers by emitting restoreRequested. acquire must succeed before connections are accepted.
 */
#include "platform/singleinstance.h"

#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

const QByteArray kRestore = "restore\n";
constexpr int kWaitMs = 2000;

QString defaultFolder() {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    return folder;
}

} // namespace

SingleInstance::SingleInstance(const QString& folder, QObject* parent)
    : QObject(parent), m_folder(folder.isEmpty() ? defaultFolder() : folder) {}

SingleInstance::~SingleInstance() = default;

bool SingleInstance::acquire() {
    QDir().mkpath(m_folder);
    // The lock object is kept for the life of this object, because releasing it would let another
    // copy take over.
    m_lock = std::make_unique<QLockFile>(QDir(m_folder).filePath(QStringLiteral("BrevantixMutex.lock")));
    m_lock->setStaleLockTime(0); // a lock whose process is gone is stale at once
    // A zero timeout makes this a single attempt: a second copy learns at once that it is not the
    // first.
    if (!m_lock->tryLock(0)) {
        m_lock.reset();
        return false;
    }
    const QString name = QDir(m_folder).filePath(QStringLiteral("BrevantixMutex.socket"));
    QLocalServer::removeServer(name); // left over by a copy that crashed; we hold the lock
    m_server = new QLocalServer(this);
    // Only the same user may connect to the socket.
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnection);
    m_server->listen(name);
    return true;
}

bool SingleInstance::notifyRunningCopy() {
    QLocalSocket socket;
    socket.connectToServer(QDir(m_folder).filePath(QStringLiteral("BrevantixMutex.socket")));
    // Gives up after two seconds when no copy listens or it does not accept.
    if (!socket.waitForConnected(kWaitMs))
        return false;
    socket.write(kRestore);
    const bool sent = socket.waitForBytesWritten(kWaitMs);
    socket.disconnectFromServer();
    return sent;
}

void SingleInstance::acceptConnection() {
    // Takes every pending connection in one call, since a single signal may stand for several.
    while (QLocalSocket* client = m_server->nextPendingConnection()) {
        connect(client, &QLocalSocket::disconnected, client, &QObject::deleteLater);
        // Each chunk read is checked on its own; the request is recognised by its prefix without
        // the newline.
        connect(client, &QLocalSocket::readyRead, this, [this, client] {
            // Only the one request is known; anything else is ignored.
            if (client->readAll().startsWith(kRestore.trimmed()))
                emit restoreRequested();
        });
    }
}
