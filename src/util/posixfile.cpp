/*
 * Wraps POSIX file calls for work that must check what a name is before trusting it. openPath adds
 * O_CLOEXEC and retries on EINTR for the open functions, and Handle owns each descriptor, closing
 * it when destroyed. readOwnRegularFile compares lstat before opening with fstat after, and
 * replaceWithNewFile writes a temporary file beside the target and renames it over, setting a
 * folder in the way aside first.
 */
#include "util/posixfile.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace posixfile {

namespace {

// An empty path gives -1 before any system call is made.
int openPath(const QString& path, int flags, mode_t mode = 0) {
    if (path.isEmpty())
        return -1;
    const QByteArray name = QFile::encodeName(path);
    int fd;
    do {
        fd = ::open(name.constData(), flags | O_CLOEXEC, mode);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool isRegular(int fd) {
    struct stat st;
    return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
}

// A non-regular file is refused by returning an empty Handle; h is then destroyed and closes the
// descriptor.
Handle regularOnly(int fd) {
    Handle h(fd);
    if (h.isValid() && !isRegular(fd))
        return Handle();
    return h;
}

// Enough free names for anything a user could have left beside one file; keeps a flooded folder from spinning.
constexpr int kMaxAsideTries = 100;

bool isOwnRegular(const struct stat& st) {
    return S_ISREG(st.st_mode) && st.st_uid == ::geteuid();
}

bool sameFile(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Moves what has that name (a folder, which a file cannot be renamed over) to "<name>.aside-<n>", a free name.
bool setAside(const QByteArray& name) {
    // Takes the first of name.aside-1 to name.aside-100 that lstat does not find; when all 100 are
    // taken it fails with EEXIST.
    for (int i = 1; i <= kMaxAsideTries; ++i) {
        const QByteArray aside = name + ".aside-" + QByteArray::number(i);
        struct stat st;
        if (::lstat(aside.constData(), &st) != 0)
            return ::rename(name.constData(), aside.constData()) == 0;
    }
    errno = EEXIST;
    return false;
}

bool renameOver(const QByteArray& from, const QByteArray& to) {
    if (::rename(from.constData(), to.constData()) == 0)
        return true;
    // Only these errors, which rename gives when a folder holds the target name, lead to setting
    // it aside and one more attempt.
    return (errno == EISDIR || errno == ENOTEMPTY || errno == EEXIST) && setAside(to) &&
           ::rename(from.constData(), to.constData()) == 0;
}

} // namespace

Handle& Handle::operator=(Handle&& other) noexcept {
    if (this != &other) {
        close();
        m_fd = other.release();
    }
    return *this;
}

Handle::~Handle() {
    close();
}

int Handle::release() {
    const int fd = m_fd;
    m_fd = -1;
    return fd;
}

bool Handle::close() {
    if (m_fd < 0)
        return true;
    const int rc = ::close(m_fd);
    // m_fd is cleared even when close fails, so a later close or the destructor never closes it a
    // second time.
    m_fd = -1;
    return rc == 0;
}

Handle openRegularForReading(const QString& path) {
    // O_NONBLOCK keeps an open on a FIFO from waiting for a writer; regularOnly then rejects it.
    return regularOnly(openPath(path, O_RDONLY | O_NONBLOCK));
}

Handle openForAppending(const QString& path, mode_t mode) {
    return regularOnly(openPath(path, O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK, mode));
}

Handle createExclusive(const QString& path, mode_t mode) {
    return Handle(openPath(path, O_WRONLY | O_CREAT | O_EXCL, mode));
}

std::optional<QByteArray> readOwnRegularFile(const QString& path, qint64 maxBytes) {
    if (path.isEmpty())
        return std::nullopt;
    struct stat named;
    if (::lstat(QFile::encodeName(path).constData(), &named) != 0)
        return errno == ENOENT ? std::optional<QByteArray>(QByteArray()) : std::nullopt;
    if (!isOwnRegular(named) || named.st_size > maxBytes)
        return std::nullopt;
    // The name may have changed hands since it was looked at: what was opened must be what was looked at.
    const Handle file(openPath(path, O_RDONLY | O_NOFOLLOW | O_NONBLOCK));
    struct stat opened;
    // The size is checked again on the opened file because it may have grown since lstat.
    if (!file.isValid() || ::fstat(file.fd(), &opened) != 0 || !sameFile(named, opened) || opened.st_size > maxBytes)
        return std::nullopt;
    QByteArray bytes(qsizetype(opened.st_size), Qt::Uninitialized);
    qsizetype got = 0;
    // The loop stops at end of file, so a file that shrank after fstat gives only what was read.
    while (got < bytes.size()) {
        const ssize_t n = ::read(file.fd(), bytes.data() + got, size_t(bytes.size() - got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return std::nullopt;
        if (n == 0)
            break;
        got += n;
    }
    bytes.truncate(got);
    return bytes;
}

Handle replaceWithNewFile(const QString& path, const QByteArray& bytes, mode_t mode) {
    if (path.isEmpty()) {
        errno = ENOENT;
        return Handle();
    }
    const QByteArray name = QFile::encodeName(path);
    QByteArray temporary = name + ".XXXXXX";
    // mkostemp replaces the Xs in temporary itself, so temporary then holds the real name used by
    // the rename and the unlink; O_APPEND makes the returned handle append.
    Handle file(::mkostemp(temporary.data(), O_CLOEXEC | O_APPEND));
    if (!file.isValid())
        return Handle();
    // mkostemp creates the file for its owner only; fchmod gives it the requested mode before any
    // byte is written.
    bool placed = ::fchmod(file.fd(), mode) == 0 && writeAll(file.fd(), bytes);
    if (placed) {
        // Durable before it takes the name, so that a crash leaves the old content or the new one.
        ::fsync(file.fd());
        placed = renameOver(temporary, name);
    }
    if (!placed) {
        // errno is saved because unlink and close may overwrite the cause the caller needs.
        const int cause = errno;
        ::unlink(temporary.constData());
        file.close();
        errno = cause;
        return Handle();
    }
    return file;
}

bool namesOwnFile(const QString& path, int fd) {
    struct stat named;
    struct stat opened;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &named) == 0 && isOwnRegular(named) &&
           ::fstat(fd, &opened) == 0 && sameFile(named, opened);
}

bool writeAll(int fd, const QByteArray& bytes) {
    const char* p = bytes.constData();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0 && errno == EINTR)
            continue;
        // A write of 0 bytes counts as failure, so the loop cannot spin.
        if (n <= 0)
            return false;
        p += n;
        left -= n;
    }
    return true;
}

qint64 regularFileSize(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return qint64(st.st_size);
}

bool entryExists(const QString& path) {
    struct stat st;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isSymLink(const QString& path) {
    struct stat st;
    return !path.isEmpty() && ::lstat(QFile::encodeName(path).constData(), &st) == 0 && S_ISLNK(st.st_mode);
}

} // namespace posixfile
