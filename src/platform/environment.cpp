#include "platform/environment.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QHostInfo>
#include <QNetworkInterface>
#include <QStandardPaths>

namespace {

QString g_programFolder;

bool writableFolder(const QString& path) {
    const QFileInfo info(path);
    return !path.isEmpty() && info.isDir() && info.isWritable();
}

// How long a looked-up address is used before the interfaces are listed again, so that a new address (a new lease,
// another network) is taken up soon.
constexpr qint64 kAddressLifetimeMs = 5000;

QString firstIPv4Address() {
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

} // namespace

QString programFolder() {
    if (!g_programFolder.isEmpty())
        return g_programFolder;
    const QString exeDir = QCoreApplication::applicationDirPath();
    if (writableFolder(exeDir))
        return exeDir;
    const QString data = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(data);
    return data;
}

void setProgramFolder(const QString& folder) {
    g_programFolder = folder;
}

QString programFile(const QString& name) {
    return QDir(programFolder()).filePath(name);
}

QString localIPAddress() {
    const QByteArray forced = qgetenv("BREVANTIX_LOCAL_IP");
    if (!forced.isEmpty())
        return QString::fromLatin1(forced);
    // Every notification sent and received asks; listing the interfaces costs far more than the datagram itself.
    thread_local QString address;
    thread_local QDeadlineTimer stale(0);
    if (stale.hasExpired()) {
        address = firstIPv4Address();
        stale.setRemainingTime(kAddressLifetimeMs, Qt::CoarseTimer);
    }
    return address;
}

QString localHostName() {
    return QHostInfo::localHostName();
}
