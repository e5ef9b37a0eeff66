/*
 * Starts a detached "net time" against the computer the settings name, after checking the name,
 * and logs what it does to the debug trace.
 */
#include "mainwindow/timesync.h"

#include "platform/shell.h"
#include "session/classDBAdmin.h"
#include "util/debuglog.h"
#include "util/hostname.h"

bool syncComputerTime() {
    const QString name = gobjDBAdmin.strSyncComputerTimeName;
    // An empty name counts as success with nothing started.
    if (name.isEmpty())
        return true;
    if (!isComputerName(name)) {
        writeDebugLog(QStringLiteral("AutoSyncTime: no command started, not a computer name: ") + name);
        return false;
    }
    const QString server = QStringLiteral("\\\\") + name;
    writeDebugLog(QStringLiteral("AutoSyncTime with ") + server);
    return shell().startDetached(QStringLiteral("net"), {QStringLiteral("time"), server});
}
