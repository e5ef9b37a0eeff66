#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// What identifies one version of a file at a path: replacing, touching or rewriting it changes one of these.
struct FileStamp {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 size = 0;
    qint64 modifiedNs = 0;
    qint64 changedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// The stamp of the file at the path; nothing when there is none or it cannot be looked at. One stat, no read.
std::optional<FileStamp> fileStamp(const QString& path);
