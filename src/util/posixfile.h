#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <sys/types.h>

// Thin wrappers over the POSIX calls for the file work that must not follow a planted link, block on a
// special file or overwrite a file it did not create.
namespace posixfile {

// An open descriptor, closed when it goes out of scope; invalid when the open failed.
class Handle {
public:
    Handle() = default;
    explicit Handle(int fd) : m_fd(fd) {}
    Handle(Handle&& other) noexcept : m_fd(other.release()) {}
    Handle& operator=(Handle&& other) noexcept;
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;
    ~Handle();

    bool isValid() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    int release();
    bool close();

private:
    int m_fd = -1;
};

// A regular file opened for reading; links are followed, special files refused without blocking.
Handle openRegularForReading(const QString& path);
// A regular file opened for appending, created with the given mode when missing; a link there is refused.
Handle openForAppending(const QString& path, mode_t mode);
// A new file created for writing; fails when anything (a link included) already has that name.
Handle createExclusive(const QString& path, mode_t mode);

// The bytes of a regular file owned by this user, read without following a link or blocking on a special file;
// empty when nothing has that name; nothing when something else has it, or it cannot be read or is larger than
// maxBytes.
std::optional<QByteArray> readOwnRegularFile(const QString& path, qint64 maxBytes);
// Puts a new regular file with these bytes and that mode in the path's place in one step (a temporary file beside
// it renamed over it) and gives it open for appending. Whatever had the name is replaced as a name: a link is
// replaced, never followed, a special file is never opened, a read-only file gives way; a folder is first set aside
// under a free name beside it. Invalid, with errno telling why, when that could not be done.
Handle replaceWithNewFile(const QString& path, const QByteArray& bytes, mode_t mode);

// True when the path, a link not followed, names the regular file of this user that fd has open.
bool namesOwnFile(const QString& path, int fd);

bool writeAll(int fd, const QByteArray& bytes);
// The size of a regular file, or -1.
qint64 regularFileSize(int fd);
// True when the path names anything at all, a dangling link included.
bool entryExists(const QString& path);
bool isSymLink(const QString& path);

} // namespace posixfile
