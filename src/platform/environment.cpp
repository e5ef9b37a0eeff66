#include "platform/environment.h"

#include <QCoreApplication>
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
    for (const QHostAddress& a : QNetworkInterface::allAddresses())
        if (a.protocol() == QAbstractSocket::IPv4Protocol && !a.isLoopback())
            return a.toString();
    return QStringLiteral("127.0.0.1");
}

QString localHostName() {
    return QHostInfo::localHostName();
}
