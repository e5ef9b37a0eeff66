/*
 * Holds file helpers over POSIX calls and Qt: an existence test, a writability probe, a ranged
 * copy, renames and unique names. copyFileRange opens the source, creates the target exclusively
 * with the source's permission bits, and copies the bytes between a skipped head and tail. It then
 * syncs and closes the target. On any failure, or an exception caught by trapped, a target it
 * created is removed.
 */
#include "util/fileutil.h"

#include "util/pathutil.h"
#include "util/posixfile.h"
#include "util/randomutil.h"
#include "util/trap.h"

#include <QFile>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdio>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for any folder that is not flooded with names of exactly this form; keeps a full folder from
// spinning forever.
constexpr int kMaxNameTries = 100;

// Reads in 64 KiB chunks from the offset and retries a read interrupted by a signal; end of file
// before count bytes counts as failure.
bool copyBytes(int from, int to, qint64 offset, qint64 count) {
    if (::lseek(from, off_t(offset), SEEK_SET) < 0)
        return false;
    QByteArray buffer(64 * 1024, Qt::Uninitialized);
    while (count > 0) {
        const ssize_t n = ::read(from, buffer.data(), size_t(qMin<qint64>(count, buffer.size())));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        if (!posixfile::writeAll(to, QByteArray::fromRawData(buffer.constData(), n)))
            return false;
        count -= n;
    }
    return true;
}

bool copyInto(const QString& source, const QString& target, qint64 head, qint64 tail, bool& created) {
    posixfile::Handle in = posixfile::openRegularForReading(source);
    if (!in.isValid())
        return false;
    struct stat st;
    if (::fstat(in.fd(), &st) != 0)
        return false;
    posixfile::Handle out = posixfile::createExclusive(target, st.st_mode & 0777);
    if (!out.isValid())
        return false;
    // Set as soon as the target exists, so a later failure removes it; an existing target makes
    // the exclusive create fail and is never removed.
    created = true;
    // The umask may have narrowed the mode at creation: the copy keeps the source's permissions.
    if (::fchmod(out.fd(), st.st_mode & 0777) != 0)
        return false;
    const qint64 n = qint64(st.st_size);
    const qint64 first = qBound<qint64>(0, head, n);
    // Example: size 1000, head 100, tail 200 copies bytes 100 to 799. A head and tail that
    // together pass the size copy nothing, since last is never below first.
    const qint64 last = qMax(first, n - qBound<qint64>(0, tail, n));
    if (!copyBytes(in.fd(), out.fd(), first, last - first))
        return false;
    // Syncs before closing so the data is on disk before success is reported; close's own result
    // counts too.
    return ::fsync(out.fd()) == 0 && out.close();
}

} // namespace

bool fileExists(const QString& path) {
    // Existence is tested by opening for reading, so a file that cannot be opened reads as absent.
    return posixfile::openRegularForReading(path).isValid();
}

bool canWriteToDirectory(const QString& folder) {
    if (folder.isEmpty())
        return false;
    QTemporaryFile probe(parsePath(folder, 6) + QStringLiteral("_tstbrvx.XXXXXX.tmp"));
    probe.setAutoRemove(false);
    if (!probe.open())
        return false;
    // Succeeds only if all five bytes were written and flushed and the probe was removed;
    // auto-remove is off so the removal's result can be checked.
    const bool written = probe.write("test\n") == 5 && probe.flush();
    probe.close();
    const bool removed = probe.remove();
    return written && removed;
}

bool copyFileRange(const QString& source, const QString& target, qint64 head, qint64 tail) {
    bool created = false;
    const bool ok = trapped("copyFileRange", false, [&] { return copyInto(source, target, head, tail, created); });
    if (!ok && created)
        QFile::remove(target);
    return ok;
}

bool renameFile(const QString& oldPath, const QString& newPath) {
    if (oldPath.isEmpty() || newPath.isEmpty())
        return false;
    return QFile::rename(oldPath, newPath);
}

bool replaceFile(const QString& newFile, const QString& target) {
    if (newFile.isEmpty() || target.isEmpty())
        return false;
    // std::rename replaces an existing target, where QFile::rename returns false if the new name
    // exists.
    return std::rename(QFile::encodeName(newFile).constData(), QFile::encodeName(target).constData()) == 0;
}

QString uniqueFileName(const QString& folder, const QString& prefix, const QString& suffix, const QString& extension,
                       qint32 n) {
    const QString dir = parsePath(folder, 6);
    // A leading dot is dropped, so "txt" and ".txt" both give a single dot.
    const QString ext = extension.startsWith(QLatin1Char('.')) ? extension.mid(1) : extension;
    // Tries random names of n characters up to kMaxNameTries times and returns an empty string
    // when every try is taken.
    for (int i = 0; i < kMaxNameTries; ++i) {
        const QString candidate = dir + prefix + randomString(n, n) + suffix + QLatin1Char('.') + ext;
        if (!posixfile::entryExists(candidate))
            return candidate;
    }
    return QString();
}
