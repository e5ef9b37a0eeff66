#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <optional>
#include <sys/wait.h>
#include <unistd.h>

// Runs a check as an ordinary user, so that permission failures happen even when the tests run as root: as
// root it forks, hands the given folder to "nobody" and drops to that user in the child. Returns the check's
// result, or nothing when no ordinary user could be had (a user namespace that maps only root).
inline std::optional<bool> runUnprivileged(const QString& folder, const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    constexpr uid_t kNobody = 65534;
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
