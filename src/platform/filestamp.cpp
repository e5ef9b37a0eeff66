/*
 * Builds a file's stamp from one stat call, folding both timestamps into nanoseconds.
 */
#include "platform/filestamp.h"

#include <QFile>
#include <sys/stat.h>

std::optional<FileStamp> fileStamp(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0)
        return std::nullopt;
    // Seconds times 10^9 plus the nanosecond part: 2 s and 5 ns give 2000000005.
    return FileStamp{quint64(st.st_dev), quint64(st.st_ino), qint64(st.st_size),
                     qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec,
                     qint64(st.st_ctim.tv_sec) * 1000000000 + st.st_ctim.tv_nsec};
}
