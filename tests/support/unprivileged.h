#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <optional>
#include <sys/statvfs.h>
#include <sys/wait.h>
#include <unistd.h>

// The ordinary user that tests run as root drop to, so that permission failures happen to them.
inline constexpr uid_t kNobody = 65534;

// Hands a folder tree to "nobody"; false when a part of it could not be handed.
inline bool giveToNobody(const QString& folder) {
    bool ok = ::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) == 0;
    const QDir dir(folder);
    for (const QFileInfo& entry : dir.entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        ok = (entry.isDir() ? giveToNobody(entry.filePath())
                            : ::chown(QFile::encodeName(entry.filePath()).constData(), kNobody, kNobody) == 0) &&
             ok;
    return ok;
}

// Runs a check as an ordinary user, so that permission failures happen even when the tests run as root: as
// root it forks, hands the given folder to "nobody" and drops to that user in the child. Returns the check's
// result, or nothing when no ordinary user could be had (a user namespace that maps only root).
inline std::optional<bool> runUnprivileged(const QString& folder, const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    constexpr int kNoUser = 2;
    if (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0)
        return std::nullopt;
    const pid_t child = ::fork();
    if (child < 0)
        return std::nullopt;
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(kNoUser);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) == kNoUser)
        return std::nullopt;
    return WEXITSTATUS(status) == 0;
}

// The check's result under runUnprivileged, skipping the test where it cannot run.
#define EXPECT_UNPRIVILEGED(folder, check)                                                                             \
    do {                                                                                                               \
        const std::optional<bool> result = runUnprivileged(folder, check);                                             \
        if (!result)                                                                                                   \
            GTEST_SKIP() << "no unprivileged user available";                                                          \
        EXPECT_TRUE(*result);                                                                                          \
    } while (false)

// A new folder of "nobody"'s that the user may enter and run programs from, for processes a test runs as that user:
// in the temporary folder, or in /tmp or /var/tmp where that one is closed to others (one under root's home, say).
// Null where no ordinary user can be had or no such place is found, and why tells which.
inline std::unique_ptr<QTemporaryDir> folderForNobody(QString* why) {
    for (const QString& place : {QDir::tempPath(), QStringLiteral("/tmp"), QStringLiteral("/var/tmp")}) {
        struct statvfs filesystem {};
        if (::statvfs(QFile::encodeName(place).constData(), &filesystem) != 0 || (filesystem.f_flag & ST_NOEXEC) != 0)
            continue;
        auto folder = std::make_unique<QTemporaryDir>(place + QStringLiteral("/nobody-XXXXXX"));
        if (!folder->isValid())
            continue;
        const QByteArray path = QFile::encodeName(folder->path());
        const std::optional<bool> entered =
            runUnprivileged(folder->path(), [&] { return ::access(path.constData(), R_OK | W_OK | X_OK) == 0; });
        if (!entered) {
            *why = QStringLiteral("no unprivileged user available");
            return nullptr;
        }
        if (*entered)
            return folder;
    }
    *why = QStringLiteral("no folder that an unprivileged user may enter and run programs from");
    return nullptr;
}
