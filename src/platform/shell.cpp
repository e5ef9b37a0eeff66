/*
 * The installed shell comes from a Port whose fallback is a function-local Shell. That fallback
 * starts programs through QProcess and reports false for every file and address.
 */
#include "platform/shell.h"

#include "platform/port.h"

#include <QProcess>

namespace {

Port<Shell>& port() {
    static Shell fallback;
    static Port<Shell> installed{fallback};
    return installed;
}

} // namespace

bool Shell::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool Shell::openFile(const QString&) {
    return false;
}

bool Shell::openUrl(const QUrl&) {
    return false;
}

Shell* setShell(Shell* shell) {
    return port().install(shell);
}

Shell& shell() {
    return port().get();
}
