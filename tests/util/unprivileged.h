#pragma once

#include <QFile>
#include <QString>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

// Runs a check as an ordinary user, so that permission failures happen even when the tests run as root: as
// root it forks, hands the given folder to "nobody" and drops to that user in the child. Returns the check's
// result, or false when the child could not run it.
inline bool runUnprivileged(const QString& folder, const std::function<bool()>& check) {
    if (::geteuid() != 0)
        return check();
    constexpr uid_t kNobody = 65534;
    if (::chown(QFile::encodeName(folder).constData(), kNobody, kNobody) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0)
        return false;
    if (child == 0) {
        if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0)
            ::_exit(2);
        ::_exit(check() ? 0 : 1);
    }
    int status = 0;
    if (::waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
