/*
 * Reads whole files up to a size cap and replaces them through QSaveFile. write refuses files
 * marked read-only. On any failure it cancels the temporary file, so the target stays as it was.
 */
#include "platform/atomicfile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {

bool readOnly(const QString& path) {
    const QFileInfo info(path);
    constexpr QFileDevice::Permissions anyWrite =
        QFileDevice::WriteOwner | QFileDevice::WriteGroup | QFileDevice::WriteOther;
    // A missing file is not read-only, so it can be created. An existing one counts as read-only
    // when this process cannot write it or no write bit is set.
    return info.exists() && (!info.isWritable() || !(info.permissions() & anyWrite));
}

} // namespace

namespace atomicfile {

std::optional<QByteArray> read(const QString& path, qint64 maxBytes) {
    QFile file(path);
    if (!file.exists())
        return QByteArray();
    if (file.size() > maxBytes || !file.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    return bytes;
}

bool write(const QString& path, const QByteArray& bytes, std::optional<QFileDevice::Permissions> permissions) {
    if (readOnly(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // Permissions are set on the temporary file before the bytes go in. A short write or refused
    // permissions cancels, leaving no temporary behind.
    if ((permissions && !file.setPermissions(*permissions)) || file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    // Only commit renames the temporary over the target; when it fails, the old file stays.
    return file.commit();
}

} // namespace atomicfile
