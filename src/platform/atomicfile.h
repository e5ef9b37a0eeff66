#pragma once

#include <QByteArray>
#include <QFileDevice>
#include <QString>
#include <optional>

// Whole-file reads and atomic whole-file replacement for the program's small settings files.
namespace atomicfile {

// The file's bytes; empty when the file does not exist; nothing when it cannot be read or is larger than
// maxBytes.
std::optional<QByteArray> read(const QString& path, qint64 maxBytes = 64 * 1024 * 1024);

// Replaces the file through a temporary file and a rename, so that readers see the old or the new content
// and never a part. A file without any write permission bit is read-only and is not replaced, even for an
// account that could ignore the bits. With permissions given, the new file gets them; otherwise an existing
// file keeps its own.
bool write(const QString& path, const QByteArray& bytes,
           std::optional<QFileDevice::Permissions> permissions = std::nullopt);

} // namespace atomicfile
