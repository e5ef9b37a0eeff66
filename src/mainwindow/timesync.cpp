#include "mainwindow/timesync.h"

#include "platform/shell.h"
#include "session/classDBAdmin.h"
#include "util/debuglog.h"

#include <QRegularExpression>

namespace {

bool isHostName(const QString& name) {
    static const QRegularExpression host(
        QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9][A-Za-z0-9._-]{0,44}")));
    return host.match(name).hasMatch();
}

} // namespace

bool syncComputerTime() {
    const QString name = gobjDBAdmin.strSyncComputerTimeName;
    if (name.isEmpty())
        return true;
    if (!isHostName(name)) {
        writeDebugLog(QStringLiteral("AutoSyncTime: no command started, not a computer name: ") + name);
        return false;
    }
    const QString server = QStringLiteral("\\\\") + name;
    writeDebugLog(QStringLiteral("AutoSyncTime with ") + server);
    return shell().startDetached(QStringLiteral("net"), {QStringLiteral("time"), server});
}
