#include "setup/extractresource.h"

#include <QFile>

namespace {

enum ExtractError : qint32 { NoResource = 1, CannotCreate = 2, CannotWrite = 3 };

} // namespace

qint32 extractResourceToFile(qint32 lngResourceID, const QString& strResourceType, const QString& strPath) {
    QFile resource(QStringLiteral(":/%1/%2").arg(strResourceType, QString::number(lngResourceID)));
    if (strResourceType.isEmpty() || strResourceType.contains(QLatin1Char('/')) || !resource.open(QIODevice::ReadOnly))
        return NoResource;
    const QByteArray bytes = resource.readAll();

    // Created exclusively: the only caller removes any earlier file first, so one that appeared since is not
    // ours to overwrite. The database holds secrets: no access for other local accounts.
    QFile file(strPath);
    constexpr QFileDevice::Permissions kOwnerAndGroup =
        QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup | QFileDevice::WriteGroup;
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerAndGroup))
        return CannotCreate;
    // The group's workstations write to it too, whatever the umask took away.
    file.setPermissions(kOwnerAndGroup);
    const bool written = file.write(bytes) == bytes.size() && file.flush();
    file.close();
    if (!written) {
        file.remove();
        return CannotWrite;
    }
    return 0;
}
